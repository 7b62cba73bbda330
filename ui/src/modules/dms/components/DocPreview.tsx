// A card-size picture of a document: its blurred thumb at once, the stored preview of the size
// that covers the drawn width once read (once per document and size), else the file-kind icon.
// A picture with no stored preview answers with its own file: it is read only when the library
// lists it as small, so a card never reads a large file whole. Never fails to its caller.
import { useEffect, useRef, useState } from "react";
import { imageSource } from "../lib/imageSource";
import { cardRead, previewSizeFor } from "../lib/previewSize";
import { cardPicture } from "../state/previewCache";
import type { PreviewSize, PreviewUrls } from "../state/types";
import { MimeIcon } from "./MimeIcon";
import { useElementWidth } from "./useElementWidth";
import { COLOURS } from "../../../kit/tokens";

export interface DocPreviewProps {
  docId: string;
  thumb_b64?: string | null;
  previewFull?: string | null;
  urls?: PreviewUrls | null;
  mime?: string | null;
  filename?: string | null;
  /** The file's size as the library lists it. */
  sizeBytes?: number;
  height?: number;
  rounded?: number;
}

export function DocPreview({ docId, thumb_b64, previewFull, urls, mime, filename, sizeBytes, height = 220, rounded = 10 }: DocPreviewProps) {
  const box = useRef<HTMLDivElement>(null);
  const width = useElementWidth(box);
  const isImage = (mime ?? "").toLowerCase().startsWith("image/");
  const read = cardRead(urls, mime, sizeBytes);
  const fetchable = read !== null;
  // The size is chosen once the drawn width is known, so no larger picture is read first.
  const size: PreviewSize | null = fetchable && width !== null ? previewSizeFor(width * (globalThis.devicePixelRatio || 1), urls) : null;
  const [picture, setPicture] = useState<{ key: string; url: string } | null>(null);
  const [loaded, setLoaded] = useState(false);
  const [failed, setFailed] = useState<string | null>(null);
  const key = `${docId}:${size}`;

  useEffect(() => {
    if (!size) return;
    let current = true;
    // The picture belongs to the shared cache, which releases it; this card only stops showing it.
    cardPicture(docId, size, read === "original" ? sizeBytes : undefined).then(
      (raw) => {
        if (!current) return;
        if (!raw.contentType.startsWith("image/") && !isImage) {
          setFailed(key);
          return;
        }
        setLoaded(false);
        setPicture({ key, url: raw.url });
      },
      () => current && setFailed(key),
    );
    return () => {
      current = false;
    };
  }, [docId, size, key, isImage, read, sizeBytes]);

  const thumb = imageSource(thumb_b64) ?? imageSource(previewFull);
  const full = picture?.key === key ? picture.url : imageSource(previewFull);
  const cover = { position: "absolute", inset: 0, width: "100%", height: "100%", objectFit: "cover" } as const;
  return (
    <div ref={box} data-testid="doc-preview" style={{ position: "relative", height, borderRadius: rounded, overflow: "hidden", background: COLOURS.viewerCanvas }}>
      {thumb && <img alt="" src={thumb} style={{ ...cover, filter: "blur(14px)", transform: "scale(1.15)", opacity: loaded ? 0 : 1, transition: "opacity .35s" }} />}
      {full ? (
        <img alt="" src={full} loading="lazy" onLoad={() => setLoaded(true)} style={{ ...cover, opacity: loaded ? 1 : 0, transition: "opacity .35s" }} />
      ) : (
        (!fetchable || failed === key) && (
          <div style={{ position: "absolute", inset: 0, display: "flex", alignItems: "center", justifyContent: "center", background: thumb ? "transparent" : `linear-gradient(160deg,${COLOURS.grey100},${COLOURS.border})` }}>
            <MimeIcon mime={mime} filename={filename} size={Math.max(72, Math.round(height * 0.55))} withLabel />
          </div>
        )
      )}
    </div>
  );
}
