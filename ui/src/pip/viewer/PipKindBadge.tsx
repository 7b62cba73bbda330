import { kindBadge } from "../rules/kindBadge";

export function PipKindBadge({ fileName, mimeType }: { fileName: string; mimeType?: string }) {
  const { label, fg, bg } = kindBadge(fileName, mimeType);
  return (
    <div className="pip-kind-badge" style={{ color: fg, background: bg }} aria-hidden>
      {label}
    </div>
  );
}
