import { getTypeInfo } from "../../shared/aisData";

export function TypeBadge({ type, onOpen }: { type: string; onOpen?: () => void }) {
  const info = getTypeInfo(type);
  const Icon = info.icon;
  const style = { color: info.color, background: `${info.color}14` };
  if (onOpen) {
    return (
      <button
        type="button"
        className="ais-type"
        style={style}
        title="View details"
        onClick={(event) => {
          event.stopPropagation();
          onOpen();
        }}
      >
        <Icon size={12} /> {info.name}
      </button>
    );
  }
  return (
    <span className="ais-type" style={style}>
      <Icon size={12} /> {info.name}
    </span>
  );
}
