// "All" and the classes 1 to 7; pressing the chosen class again returns to all.
import { ACCOUNT_CLASSES, UI_MONO } from "../../shared/constants";
import { COLOURS } from "../../../../kit/tokens";

const CLASSES = [1, 2, 3, 4, 5, 6, 7];

export function ClassSwitch({ chosen, onChoose, allLabel }: { chosen: number | null; onChoose: (c: number | null) => void; allLabel: string }) {
  const button = (active: boolean) => ({
    border: `1px solid ${COLOURS.border}`,
    background: active ? COLOURS.slate800 : COLOURS.surface,
    color: active ? COLOURS.surface : COLOURS.grey700,
    borderRadius: 6,
    padding: "3px 8px",
    fontSize: 11,
    fontFamily: UI_MONO,
    cursor: "pointer",
    display: "inline-flex",
    alignItems: "center",
    gap: 4,
  });
  return (
    <div role="group" aria-label="classes" style={{ display: "flex", gap: 4 }}>
      <button type="button" aria-pressed={chosen === null} style={button(chosen === null)} onClick={() => onChoose(null)}>
        {allLabel}
      </button>
      {CLASSES.map((c) => (
        <button key={c} type="button" aria-pressed={chosen === c} style={button(chosen === c)} onClick={() => onChoose(chosen === c ? null : c)}>
          <span style={{ width: 6, height: 6, borderRadius: 3, background: ACCOUNT_CLASSES[String(c)]?.c }} />
          {c}
        </button>
      ))}
    </div>
  );
}
