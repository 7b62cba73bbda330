import { useState } from "react";
import { Check } from "lucide-react";
import { PageHeader, Section, Segmented, Select, SettingRow, Toggle } from "../primitives";
import { COLOURS } from "../../kit/tokens";

const ACCENTS = [COLOURS.text, COLOURS.blue500, COLOURS.emerald500, COLOURS.amber500, COLOURS.red500, COLOURS.violet500, COLOURS.pink500, COLOURS.teal500];
const options = (...labels: string[]) => labels.map((label) => ({ value: label, label }));

export function AppearancePage() {
  const [accent, setAccent] = useState(ACCENTS[0]);
  const [highContrast, setHighContrast] = useState(false);
  const [spacing, setSpacing] = useState("Cozy");
  const [zoom, setZoom] = useState(100);
  const [font, setFont] = useState("Inter");
  const [reduceMotion, setReduceMotion] = useState(false);
  const [sidebarAnimation, setSidebarAnimation] = useState(true);

  return (
    <div>
      <PageHeader title="Appearance" desc="Fine-tune accent, density and motion. Change theme under General." />
      <Section title="Color">
        <SettingRow label="Accent color">
          <div role="radiogroup" aria-label="Accent color" style={{ display: "flex", gap: 6 }}>
            {ACCENTS.map((colour) => (
              <button
                key={colour}
                type="button"
                role="radio"
                aria-checked={accent === colour}
                aria-label={colour}
                onClick={() => setAccent(colour)}
                style={{
                  width: 22,
                  height: 22,
                  borderRadius: "50%",
                  border: `2px solid ${COLOURS.surface}`,
                  boxShadow: accent === colour ? `0 0 0 2px ${colour}` : `0 0 0 1px ${COLOURS.border}`,
                  background: colour,
                  color: COLOURS.surface,
                  cursor: "pointer",
                  padding: 0,
                  display: "flex",
                  alignItems: "center",
                  justifyContent: "center",
                }}
              >
                {accent === colour && <Check size={12} />}
              </button>
            ))}
          </div>
        </SettingRow>
        <SettingRow label="High contrast">
          <Toggle label="High contrast" value={highContrast} onChange={setHighContrast} />
        </SettingRow>
      </Section>
      <Section title="Density">
        <SettingRow label="Spacing">
          <Segmented label="Spacing" value={spacing} onChange={setSpacing} options={options("Compact", "Cozy", "Comfortable")} />
        </SettingRow>
        <SettingRow label="Zoom">
          <input
            type="range"
            aria-label="Zoom"
            min={80}
            max={140}
            step={10}
            value={zoom}
            onChange={(e) => setZoom(Number(e.target.value))}
          />
          <span style={{ fontSize: 12, width: 40 }}>{`${zoom}%`}</span>
        </SettingRow>
      </Section>
      <Section title="Typography & motion">
        <SettingRow label="Font">
          <Select label="Font" value={font} onChange={setFont} options={options("Inter", "Mono", "System default")} />
        </SettingRow>
        <SettingRow label="Reduce motion">
          <Toggle label="Reduce motion" value={reduceMotion} onChange={setReduceMotion} />
        </SettingRow>
        <SettingRow label="Sidebar animation">
          <Toggle label="Sidebar animation" value={sidebarAnimation} onChange={setSidebarAnimation} />
        </SettingRow>
      </Section>
    </div>
  );
}
