// The upload page's left pane: the file's first page, its kind, size and dimensions, and "Change file".
import { ChevronLeft } from "lucide-react";
import { Link } from "react-router-dom";
import type { EngineResult } from "./enginePage";
import { formatSize } from "./pickEngine";
import { COLOURS, FONTS } from "../../../../kit/tokens";

const MONO = FONTS.monoLight;

export interface UploadPreviewPaneProps {
  file: File;
  result: EngineResult;
  kind: string;
  onChangeFile: () => void;
}

export function UploadPreviewPane({ file, result, kind, onChangeFile }: UploadPreviewPaneProps) {
  const pages = result.metadata.pageCount;
  const dims = result.metadata.dimensions;
  return (
    <div style={{ width: "42%", background: COLOURS.black, color: COLOURS.surface, display: "flex", flexDirection: "column" }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8, padding: 10 }}>
        <Link to="/dms" aria-label="Back" style={{ color: COLOURS.surface, display: "inline-flex" }}>
          <ChevronLeft size={16} />
        </Link>
        <span style={{ flex: 1, fontSize: 13, fontWeight: 600, overflow: "hidden", textOverflow: "ellipsis" }}>{file.name}</span>
        <span style={{ fontFamily: MONO, fontSize: 10 }}>
          {kind}
          {pages ? ` · ${pages}p` : ""}
        </span>
      </div>
      <div style={{ flex: 1, minHeight: 0, display: "flex", alignItems: "center", justifyContent: "center", padding: 12 }}>
        <img src={result.previewFull} alt="First page" style={{ maxWidth: "100%", maxHeight: "100%", objectFit: "contain" }} />
      </div>
      <div style={{ display: "flex", gap: 12, alignItems: "center", padding: 10, fontFamily: MONO, fontSize: 10 }}>
        <button type="button" onClick={onChangeFile} style={{ border: `1px solid ${COLOURS.grey600}`, background: "transparent", color: COLOURS.surface, borderRadius: 6, padding: "4px 10px", cursor: "pointer" }}>
          Change file
        </button>
        {dims && <span>{`${dims.width}×${dims.height}px`}</span>}
        <span>{formatSize(file.size)}</span>
      </div>
    </div>
  );
}
