// The full viewer of one document by its kind. It fetches the bytes itself and never fails to
// its caller: a failure shows the file-kind icon with a download.
import { Download } from "lucide-react";
import { useEffect, useState, type CSSProperties, type ReactNode } from "react";
import { fetchRawBlob } from "../api/transport";
import { imageSource } from "../lib/imageSource";
import { drawsOnCanvas, isOfficeInlineSupported, textPreview, viewerKind } from "../lib/viewerKinds";
import type { ZoomState } from "../lib/zoom";
import { downloadDocument } from "../state/download";
import type { PreviewUrls } from "../state/types";
import { MimeIcon } from "../components/MimeIcon";
import { OfficeInlineViewer } from "./OfficeInlineViewer";
import { PdfPage } from "./PdfPage";
import { PictureCanvas } from "./PictureCanvas";
import { ViewerZoomBar } from "./ViewerZoomBar";
import { COLOURS, FONTS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";

export interface DocViewerProps {
  docId: string;
  thumb_b64?: string | null;
  previewFull?: string | null;
  urls?: PreviewUrls | null;
  mime?: string | null;
  filename?: string | null;
  /** The file's size as the library lists it: a read of more is refused at once. */
  sizeBytes?: number;
  height?: string | number;
  /** The PDF page shown, from 1. */
  page?: number;
  onPageCount?: (count: number) => void;
}

interface Content {
  key: string;
  url?: string;
  poster?: string;
  text?: string;
  pdf?: Blob;
  bitmap?: ImageBitmap;
  error?: string;
}

export function saveDocument(docId: string, filename: string | null | undefined, mime: string | null | undefined, sizeBytes?: number): void {
  void downloadDocument({ id: docId, title: filename || "document", mimeType: mime ?? undefined, sizeBytes });
}

function DownloadButton({ onClick }: { onClick: () => void }) {
  return (
    <button type="button" onClick={onClick} style={{ display: "inline-flex", alignItems: "center", gap: 6, padding: "7px 14px", borderRadius: 8, border: 0, background: COLOURS.ink, color: COLOURS.surface, fontSize: 12.5, cursor: "pointer" }}>
      <Download size={13} /> Download
    </button>
  );
}

const centred: CSSProperties = { position: "absolute", inset: 0, display: "flex", flexDirection: "column", alignItems: "center", justifyContent: "center", gap: 12 };

export function DocViewer({ docId, thumb_b64, previewFull, mime, filename, sizeBytes, height = "100%", page = 1, onPageCount }: DocViewerProps) {
  const kind = viewerKind(mime, filename);
  const inline = kind === "office" && isOfficeInlineSupported(mime, filename);
  const key = `${docId}:${kind}`;
  const [content, setContent] = useState<Content | null>(null);
  const [zoom, setZoom] = useState<ZoomState>({ zoom: 1, fit: "page" });

  useEffect(() => {
    if (inline || kind === "other") return;
    let current = true;
    // A view left, or moved to another document, stops its file's read.
    const leaving = new AbortController();
    const { signal } = leaving;
    const urls: string[] = [];
    const bitmaps: ImageBitmap[] = [];
    const keep = (blob: Blob) => {
      const url = URL.createObjectURL(blob);
      urls.push(url);
      return url;
    };
    (async (): Promise<Content> => {
      const { blob } = kind === "office" ? await fetchRawBlob(docId, "lg", undefined, signal) : await fetchRawBlob(docId, "full", sizeBytes, signal);
      if (!current) return { key };
      // The file stays in its Blob: an element streams it from its object URL, PDF.js reads the
      // ranges it needs, a text shows its start.
      if (kind === "text") return { key, text: await textPreview(blob) };
      if (kind === "pdf") return { key, pdf: blob };
      // A large picture is decoded straight from its Blob, which is let go then; if the engine
      // cannot decode it, the <img> below tries.
      if (kind === "image" && drawsOnCanvas(mime, blob.size)) {
        const bitmap = await createImageBitmap(blob).catch(() => null);
        if (bitmap) {
          bitmaps.push(bitmap);
          if (!current) bitmap.close();
          return { key, bitmap };
        }
      }
      const loaded: Content = { key, url: keep(blob) };
      if (kind === "video") {
        const poster = await fetchRawBlob(docId, "lg", undefined, signal).catch(() => null);
        if (poster && current) loaded.poster = keep(poster.blob);
      }
      return loaded;
    })().then(
      (loaded) => current && setContent(loaded),
      (error: unknown) => current && setContent({ key, error: (error instanceof Error && error.message) || "Load failed" }),
    );
    return () => {
      current = false;
      leaving.abort();
      for (const url of urls) URL.revokeObjectURL(url);
      for (const bitmap of bitmaps) bitmap.close();
    };
  }, [docId, kind, inline, key, sizeBytes, mime]);

  const shown = content?.key === key ? content : null;
  const loaded = inline || kind === "other" || Boolean(shown && !shown.error);
  const error = shown?.error;
  const dark = kind === "image" || kind === "video";
  const placeholder = imageSource(thumb_b64) ?? imageSource(previewFull);
  const full = imageSource(previewFull);
  const download = () => saveDocument(docId, filename, mime, sizeBytes);
  const fitStyle: CSSProperties =
    zoom.fit === "page" ? { maxWidth: "100%", maxHeight: "100%", objectFit: "contain" } : zoom.fit === "width" ? { width: "100%" } : { width: `${zoom.zoom * 100}%`, maxWidth: "none" };

  let body: ReactNode = null;
  if (error) {
    body = (
      <div style={centred}>
        <MimeIcon mime={mime} filename={filename} size={64} withLabel />
        <p style={{ margin: 0, fontSize: 12.5, color: COLOURS.muted }}>{`preview unavailable — ${error}`}</p>
        <DownloadButton onClick={download} />
      </div>
    );
  } else if (kind === "other") {
    body = (
      <div style={centred}>
        <MimeIcon mime={mime} filename={filename} size={84} withLabel />
        <p style={{ margin: 0, fontSize: 13, fontWeight: 600 }}>{filename || "File"}</p>
        <DownloadButton onClick={download} />
      </div>
    );
  } else if (inline) {
    body = (
      <>
        <ViewerZoomBar state={zoom} onChange={setZoom} />
        {full && <img alt="" src={full} style={{ position: "absolute", inset: 0, width: "100%", height: "100%", objectFit: "contain" }} />}
        <OfficeInlineViewer docId={docId} mime={mime} filename={filename} sizeBytes={sizeBytes} fontScale={zoom.fit === "none" ? zoom.zoom : 1} onError={(message) => setContent({ key, error: message })} />
      </>
    );
  } else if (shown) {
    if (kind === "image" || kind === "office") {
      body = (
        <>
          <ViewerZoomBar state={zoom} onChange={setZoom} />
          <div className="dms-scroll" style={{ position: "absolute", inset: 0, overflow: zoom.fit === "page" ? "hidden" : "auto", display: "flex", alignItems: zoom.fit === "page" ? "center" : "flex-start", justifyContent: "center" }}>
            {shown.bitmap ? (
              <PictureCanvas bitmap={shown.bitmap} label={filename ?? ""} style={fitStyle} />
            ) : (
              <img alt={filename ?? ""} data-testid="viewer-image" src={shown.url} className="dms-fade-in" style={fitStyle} onLoad={() => shown.url && URL.revokeObjectURL(shown.url)} />
            )}
          </div>
        </>
      );
    } else if (kind === "video") {
      body = <video data-testid="viewer-video" controls src={shown.url} poster={shown.poster} style={{ position: "absolute", inset: 0, width: "100%", height: "100%", objectFit: "contain" }} />;
    } else if (kind === "pdf" && shown.pdf) {
      body = (
        <>
          <ViewerZoomBar state={zoom} onChange={setZoom} />
          <PdfPage file={shown.pdf} page={page} fit={zoom.fit} zoom={zoom.zoom} onPageCount={onPageCount} onError={(message) => setContent({ key, error: message })} />
        </>
      );
    } else if (kind === "text") {
      body = (
        <pre data-testid="viewer-text" className="dms-scroll" style={{ position: "absolute", inset: 0, margin: 0, padding: 16, overflow: "auto", background: COLOURS.slate900, color: COLOURS.slate200, font: `12px/1.55 ${FONTS.monoLight}`, tabSize: 2, whiteSpace: "pre" }}>
          {shown.text}
        </pre>
      );
    } else if (kind === "audio") {
      body = (
        <div style={centred}>
          <MimeIcon mime={mime} filename={filename} size={64} withLabel />
          <p style={{ margin: 0, fontSize: 13, fontWeight: 600 }}>{filename || "Audio file"}</p>
          <audio data-testid="viewer-audio" controls src={shown.url} style={{ width: "min(460px, 90%)" }} />
        </div>
      );
    }
  }

  return (
    <div data-testid="doc-viewer" data-kind={kind} style={{ position: "relative", height, borderRadius: 10, overflow: "hidden", background: dark ? COLOURS.viewerCanvas : COLOURS.surface, color: dark ? COLOURS.border : COLOURS.text }}>
      {placeholder && <img alt="" src={placeholder} style={{ position: "absolute", inset: 0, width: "100%", height: "100%", objectFit: "cover", filter: "blur(20px)", transform: "scale(1.1)", opacity: loaded ? 0 : 1, transition: "opacity .35s" }} />}
      {!loaded && !error && !placeholder && (
        <div style={centred}>
          <span className="dms-pulse" style={{ fontSize: 12, color: COLOURS.faint }}>
            loading…
          </span>
        </div>
      )}
      {body}
    </div>
  );
}
