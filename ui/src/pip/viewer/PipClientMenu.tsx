import { Named } from "../../kit/Isolate";

interface Props {
  names: string[];
  selected: string;
  onChoose: (name: string) => void;
}

export function PipClientMenu({ names, selected, onChoose }: Props) {
  return (
    <div className="pip-panel pip-client-menu" role="menu" style={{ height: Math.max(names.length, 1) * 32 + 12 }}>
      {names.length === 0 && <p className="pip-menu-empty">No clients available</p>}
      {names.map((name) => (
        <button
          type="button"
          role="menuitemradio"
          aria-checked={name === selected}
          key={name}
          className="pip-menu-row"
          onPointerDown={() => onChoose(name)}
        >
          <span className="pip-check">{name === selected ? "✓" : ""}</span>
          <Named text={name} />
        </button>
      ))}
    </div>
  );
}
