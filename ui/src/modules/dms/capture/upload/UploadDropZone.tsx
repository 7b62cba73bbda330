// The upload page before a file is read: the drop zone, then "Processing file…" while it is read.
import { Upload } from "lucide-react";
import { useState, type DragEvent } from "react";
import { Link } from "react-router-dom";
import type { FileReading } from "./useFileReading";
import { COLOURS } from "../../../../kit/tokens";

export interface UploadDropZoneProps {
  reading: FileReading;
  onBrowse: () => void;
  onDrop: (event: DragEvent) => void;
}

export function UploadDropZone({ reading, onBrowse, onDrop }: UploadDropZoneProps) {
  const [dragOver, setDragOver] = useState(false);
  const idle = reading.phase === "idle";
  const drop = (event: DragEvent) => {
    setDragOver(false);
    onDrop(event);
  };
  return (
    <>
      <nav style={{ fontSize: 12, color: COLOURS.muted, marginBottom: 16 }}>
        <Link to="/dms">Documents</Link> / Upload
      </nav>
      <div
        role="button"
        tabIndex={0}
        data-testid="drop-zone"
        onClick={() => idle && onBrowse()}
        onKeyDown={(e) => e.key === "Enter" && idle && onBrowse()}
        onDragEnter={() => setDragOver(true)}
        onDragLeave={() => setDragOver(false)}
        onDrop={drop}
        style={{ border: `2px dashed ${dragOver ? COLOURS.blue600 : COLOURS.grey300}`, background: dragOver ? COLOURS.blue50 : COLOURS.neutral50, borderRadius: 16, padding: 48, textAlign: "center", cursor: "pointer" }}
      >
        {reading.phase === "processing" ? (
          <p>Processing file… {reading.file.name}</p>
        ) : (
          <>
            <Upload size={28} />
            <p style={{ fontWeight: 600 }}>Drop your document here</p>
            <p style={{ fontSize: 12, color: COLOURS.muted }}>PDF · DOCX · XLSX · PPTX · TXT · JPG · PNG · WEBP — any type allowed (limited via DMS settings)</p>
            <span style={{ display: "inline-block", padding: "6px 14px", borderRadius: 8, background: COLOURS.text, color: COLOURS.surface, fontSize: 12 }}>Browse files</span>
          </>
        )}
      </div>
    </>
  );
}
