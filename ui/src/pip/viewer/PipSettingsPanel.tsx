// The viewer's own window settings. Every change is committed by the caller (stored, pin applied);
// W and H commit on leaving the field or Enter; the caller remounts it when the size changes.
import { useState, type KeyboardEvent } from "react";
import type { PipSettings } from "../records";
import { commitHeight, commitWidth, type Corner } from "../rules/windowSize";

interface Props {
  settings: PipSettings;
  fileRatio: number;
  onChange: (settings: PipSettings) => void;
  onApply: () => void;
  onReset: () => void;
  onSnap: (corner: Corner) => void;
  onClose: () => void;
}

const CORNERS: readonly { corner: Corner; glyph: string; label: string }[] = [
  { corner: "top-left", glyph: "↖", label: "Top left" },
  { corner: "top-right", glyph: "↗", label: "Top right" },
  { corner: "bottom-left", glyph: "↙", label: "Bottom left" },
  { corner: "bottom-right", glyph: "↘", label: "Bottom right" },
];

function Choice<T extends string>({ value, options, onPick }: { value: T; options: [T, string][]; onPick: (v: T) => void }) {
  return (
    <div className="pip-choice">
      {options.map(([option, label]) => (
        <button type="button" key={option} aria-pressed={value === option} onClick={() => onPick(option)}>
          {label}
        </button>
      ))}
    </div>
  );
}

export function PipSettingsPanel({ settings, fileRatio, onChange, onApply, onReset, onSnap, onClose }: Props) {
  const [width, setWidth] = useState(String(settings.windowWidth));
  const [height, setHeight] = useState(String(settings.windowHeight));

  const ratio = settings.sizeMode === "ratio";
  const commitW = () => {
    const size = commitWidth(width, settings, fileRatio);
    setWidth(String(size.width));
    setHeight(String(size.height));
    onChange({ ...settings, windowWidth: size.width, windowHeight: size.height });
  };
  const commitH = () => {
    const value = commitHeight(height);
    setHeight(String(value));
    onChange({ ...settings, windowHeight: value });
  };
  const onEnter = (commit: () => void) => (event: KeyboardEvent) => {
    if (event.key === "Enter") commit();
  };

  return (
    <div className="pip-panel pip-settings" role="dialog" aria-label="PiP Settings">
      <div className="pip-settings-head">
        <strong>PiP Settings</strong>
        <button type="button" aria-label="Close settings" onClick={onClose}>
          ×
        </button>
      </div>
      <p className="pip-settings-caption">Window size</p>
      <Choice value={settings.sizeMode} options={[["free", "Free"], ["ratio", "Ratio"]]} onPick={(sizeMode) => onChange({ ...settings, sizeMode })} />
      <p className="pip-settings-caption">Content fit</p>
      <Choice
        value={settings.contentFit}
        options={[["fill", "Fill"], ["letterbox", "Letterbox"]]}
        onPick={(contentFit) => onChange({ ...settings, contentFit })}
      />
      <div className="pip-size-row">
        <label>
          W
          <input type="number" value={width} onChange={(e) => setWidth(e.target.value)} onBlur={commitW} onKeyDown={onEnter(commitW)} />
        </label>
        <label className={ratio ? "pip-dimmed" : undefined}>
          H
          <input
            type="number"
            value={height}
            disabled={ratio}
            onChange={(e) => setHeight(e.target.value)}
            onBlur={commitH}
            onKeyDown={onEnter(commitH)}
          />
        </label>
        <button type="button" onClick={onApply}>
          Apply
        </button>
        <button type="button" title="Reset to default size" aria-label="Reset to default size" onClick={onReset}>
          ↺
        </button>
      </div>
      <p className="pip-settings-caption">Snap to corner</p>
      <div className="pip-corners">
        {CORNERS.map(({ corner, glyph, label }) => (
          <button type="button" key={corner} onClick={() => onSnap(corner)}>
            {glyph} {label}
          </button>
        ))}
      </div>
      <label className="pip-switch-row">
        Always on top
        <input
          type="checkbox"
          role="switch"
          checked={settings.pinned}
          onChange={() => onChange({ ...settings, pinned: !settings.pinned })}
        />
      </label>
    </div>
  );
}

