import { Share2 } from "lucide-react";
import { formatDocDate } from "../lib/helpers";
import { DocActionButtons, useDocFacts, type DocItemProps } from "./docCardParts";
import { DocPreview } from "./DocPreview";
import { Badge } from "./kit";
import { COLOURS } from "../../../kit/tokens";
import { Parts, Named } from "../../../kit/Isolate";
import "../../../kit/motion.css";
import "./dms.css";

const chip = { fontSize: 11, padding: "2px 7px", borderRadius: 999, background: COLOURS.grey100, color: COLOURS.grey700, whiteSpace: "nowrap" } as const;

export function DocCard(props: DocItemProps) {
  const { doc, onView } = props;
  const { clientName, format, shares } = useDocFacts(doc);
  const more = doc.tags.length - 2;
  return (
    <article data-testid="doc-card" data-id={doc.id} aria-label={doc.title} className="dms-card" onClick={() => onView(doc)} style={{ height: 322, display: "flex", flexDirection: "column", background: COLOURS.surface, border: `1px solid ${COLOURS.hairline}`, borderRadius: 14, overflow: "hidden", cursor: "pointer" }}>
      <div style={{ position: "relative" }}>
        <DocPreview docId={doc.id} thumb_b64={doc.thumb_b64} previewFull={doc.previewFull} urls={doc.urls} mime={doc.mimeType} filename={doc.title} sizeBytes={doc.sizeBytes} height={180} rounded={0} />
        {format && <span className="dms-mono" style={{ position: "absolute", top: 8, left: 8, fontSize: 10, fontWeight: 600, padding: "2px 6px", borderRadius: 6, background: "rgba(17,17,17,.8)", color: COLOURS.surface }}>{format}</span>}
        {shares > 0 && (
          <span data-testid="share-count" style={{ position: "absolute", bottom: 8, right: 8, display: "inline-flex", gap: 4, alignItems: "center", fontSize: 11, padding: "2px 7px", borderRadius: 999, background: "rgba(255,255,255,.9)" }}>
            <Share2 size={11} />
            {shares}
          </span>
        )}
      </div>
      <div style={{ padding: "10px 12px", display: "flex", flexDirection: "column", gap: 6, flex: 1, minHeight: 0 }}>
        <div style={{ fontWeight: 600, fontSize: 13.5, whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis" }}><Named text={doc.title} /></div>
        <div style={{ fontSize: 11.5, color: COLOURS.muted, whiteSpace: "nowrap", overflow: "hidden", textOverflow: "ellipsis" }}>
          <Parts items={[clientName, formatDocDate(doc.date)]} />
        </div>
        <div style={{ display: "flex", gap: 4, flexWrap: "nowrap", overflow: "hidden" }}>
          <Badge type={doc.type} title="Main tag" />
          {doc.tags.slice(0, 2).map((tag) => (
            <span key={tag} style={chip}>
              {tag}
            </span>
          ))}
          {more > 0 && <span style={chip}>{`+${more}`}</span>}
        </div>
        <div style={{ marginTop: "auto" }}>
          <DocActionButtons {...props} withHints />
        </div>
      </div>
    </article>
  );
}
