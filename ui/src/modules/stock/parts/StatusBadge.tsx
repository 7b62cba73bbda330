import { statusStyle, type DocumentKind } from "../data/styles";

export function StatusBadge({ kind, status }: { kind: DocumentKind; status: string }) {
  const { label, color } = statusStyle(kind, status);
  return (
    <span className="stk-status" style={{ color, background: `${color}14` }}>
      {label}
    </span>
  );
}
