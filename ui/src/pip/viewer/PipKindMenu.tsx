import { pipKindLabels, type PipKind } from "../rules/kinds";

interface Props {
  active: readonly PipKind[];
  onToggle: (kind: PipKind) => void;
  onClear: () => void;
}

export function PipKindMenu({ active, onToggle, onClear }: Props) {
  return (
    <div className="pip-panel pip-kind-menu" role="menu">
      <label className="pip-menu-row">
        <input type="checkbox" checked={active.length === 0} onChange={onClear} />
        Any type
      </label>
      {pipKindLabels.map(({ kind, label }) => (
        <label className="pip-menu-row" key={kind}>
          <input type="checkbox" checked={active.includes(kind)} onChange={() => onToggle(kind)} />
          {label}
        </label>
      ))}
    </div>
  );
}
