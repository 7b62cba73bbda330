import { DocPreview, mimeLabel, type DmsDocument } from "../../dms";

interface DocumentTileProps {
  doc: DmsDocument;
  className: string;
  height: number;
  onSelect: (doc: DmsDocument) => void;
}

/** One library document to choose: its preview over its title and kind. */
export function DocumentTile({ doc, className, height, onSelect }: DocumentTileProps) {
  return (
    <button type="button" className={className} onClick={() => onSelect(doc)}>
      <DocPreview
        docId={doc.id}
        thumb_b64={doc.thumb_b64}
        previewFull={doc.previewFull}
        urls={doc.urls}
        mime={doc.mimeType}
        filename={doc.title}
        height={height}
        rounded={0}
      />
      <span className="dms-picker-tile-top">
        <strong>{doc.title}</strong>
        <small>{mimeLabel(doc.mimeType, doc.title)}</small>
      </span>
    </button>
  );
}
