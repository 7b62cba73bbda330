import { FileText } from "lucide-react";
import { documentTypeStyle } from "../../lib/constants";

/** A small square in the document type's colours. */
export function DocTile({ type }: { type: string }) {
  const style = documentTypeStyle(type);
  return (
    <span style={{ width: 34, height: 34, flex: "none", borderRadius: 9, background: style.bg, color: style.color, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>
      <FileText size={16} />
    </span>
  );
}
