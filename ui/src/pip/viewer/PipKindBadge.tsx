import { badgeColours, badgeLabel } from "../rules/kindBadge";

export function PipKindBadge({ fileName, mimeType }: { fileName: string; mimeType?: string }) {
  const { fg, bg } = badgeColours(mimeType);
  return (
    <div className="pip-kind-badge" style={{ color: fg, background: bg }} aria-hidden>
      {badgeLabel(fileName)}
    </div>
  );
}
