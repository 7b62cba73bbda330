import { formatDocDate } from "../lib/helpers";
import { DocActionButtons, useDocFacts, type DocItemProps } from "./docCardParts";
import { DocPreview } from "./DocPreview";
import { Badge } from "./kit";
import { COLOURS } from "../../../kit/tokens";
import { Parts, Named } from "../../../kit/Isolate";
import "../../../kit/motion.css";
import "./dms.css";

export function DocListItem(props: DocItemProps) {
  const { doc, onView } = props;
  const { clientName, format, shares } = useDocFacts(doc);
  const line = [clientName, formatDocDate(doc.date), doc.pages ? `${doc.pages}p` : "", doc.size];
  return (
    <div data-testid="doc-row" data-id={doc.id} aria-label={doc.title} className="dms-row-hover" style={{ display: "flex", alignItems: "center", gap: 12, padding: "8px 12px", borderBottom: `1px solid ${COLOURS.grey100}`, background: COLOURS.surface }}>
      <div onClick={() => onView(doc)} style={{ width: 36, flex: "none", cursor: "pointer" }}>
        <DocPreview docId={doc.id} thumb_b64={doc.thumb_b64} previewFull={doc.previewFull} urls={doc.urls} mime={doc.mimeType} filename={doc.title} sizeBytes={doc.sizeBytes} height={46} rounded={6} />
      </div>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ display: "flex", gap: 8, alignItems: "center" }}>
          <span style={{ fontWeight: 600, fontSize: 13, whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis" }}><Named text={doc.title} /></span>
          <Badge type={doc.type} />
          {format && <span className="dms-mono" style={{ fontSize: 10, color: COLOURS.muted }}>{format}</span>}
          {shares > 0 && <span style={{ fontSize: 11, color: COLOURS.muted }}>{`↗ ${shares}`}</span>}
        </div>
        <div style={{ fontSize: 11.5, color: COLOURS.muted }}>
          <Parts items={line} />
        </div>
        <div style={{ display: "flex", gap: 4, marginTop: 3, flexWrap: "wrap" }}>
          {doc.tags.map((tag) => (
            <span key={tag} style={{ fontSize: 10.5, padding: "1px 6px", borderRadius: 999, background: COLOURS.grey100 }}>
              {tag}
            </span>
          ))}
        </div>
      </div>
      <div style={{ width: 200, flex: "none" }}>
        <DocActionButtons {...props} withHints={false} />
      </div>
    </div>
  );
}
