// Shows one document's content by its kind; a view that keeps state (zoom, page, sheet) starts
// afresh for each document.
import { lazy, Suspense } from "react";
import type { DisplayKind } from "../rules/kinds";
import { PipImageView } from "./PipImageView";
import { PipKindBadge } from "./PipKindBadge";
import { PipPdfView } from "./PipPdfView";
import type { ContentState } from "./viewerContents";

// Word pages and sheets are drawn by code the viewer loads when it first shows one, not with its page.
const PipWordPage = lazy(() => import("./PipConvertedViews").then((views) => ({ default: views.PipWordPage })));
const PipSheets = lazy(() => import("./PipConvertedViews").then((views) => ({ default: views.PipSheets })));

interface Props {
  docId: string;
  kind: DisplayKind;
  mimeType?: string;
  fileName: string;
  thumb: string | null;
  loaded: ContentState;
  onNaturalSize: (width: number, height: number) => void;
}

export function PipDocumentViewer({ docId, kind, mimeType, fileName, thumb, loaded, onNaturalSize }: Props) {
  const { content, error } = loaded;
  const dark = kind === "image" || kind === "video";

  const unavailable = () => (
    <div className="pip-viewer-message">
      <PipKindBadge fileName={fileName} mimeType={mimeType} />
      <p>{fileName || "File"}</p>
      <p className="pip-viewer-muted">preview unavailable</p>
    </div>
  );

  const body = () => {
    if (error !== null) {
      return (
        <div className="pip-viewer-message">
          <PipKindBadge fileName={fileName} mimeType={mimeType} />
          <p className="pip-viewer-error">{error}</p>
        </div>
      );
    }
    if (!content) {
      return thumb ? <img className="pip-viewer-thumb" src={thumb} alt="" /> : <p className="pip-viewer-loading">loading…</p>;
    }
    const converting = <p className="pip-viewer-loading">loading…</p>;
    if (content.kind === "html") return <Suspense fallback={converting}><PipWordPage html={content.html} /></Suspense>;
    if (content.kind === "sheets") return <Suspense fallback={converting}><PipSheets key={docId} sheets={content.sheets} /></Suspense>;
    if (content.kind === "pdf") return <PipPdfView key={docId} pdf={content.pdf} />;
    if (content.kind === "none") return unavailable();
    switch (kind) {
      case "image":
      case "presentation":
        return <PipImageView key={docId} src={content.url} alt={fileName} onNaturalSize={onNaturalSize} />;
      case "video":
        return <video className="pip-video" src={content.url} poster={content.poster ?? undefined} controls />;
      case "audio":
        return (
          <div className="pip-viewer-message">
            <PipKindBadge fileName={fileName} mimeType={mimeType} />
            <p>{fileName || "Audio"}</p>
            <audio className="pip-audio" src={content.url} controls />
          </div>
        );
      default:
        return unavailable();
    }
  };

  return (
    <div className={`pip-viewer ${dark ? "pip-viewer-dark" : "pip-viewer-light"}`} data-kind={kind}>
      {body()}
    </div>
  );
}
