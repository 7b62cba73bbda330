import { useState } from "react";
import { groupBySection, filterShortcuts } from "../shortcutSearch";
import { SHORTCUTS } from "../sampleData";
import { PageHeader, SearchInput, Section, SettingRow } from "../primitives";
import { ink } from "../palette";
import { FONTS } from "../../kit/tokens";

function KeyCaps({ keys }: { keys: string[] }) {
  return (
    <span style={{ display: "inline-flex", alignItems: "center", gap: 4 }}>
      {keys.map((key, i) => (
        <span key={i} style={{ display: "inline-flex", alignItems: "center", gap: 4 }}>
          {i > 0 && <span style={{ color: ink[400], fontSize: 11 }}>+</span>}
          <kbd
            style={{
              minWidth: 22,
              height: 22,
              padding: "0 6px",
              borderRadius: 6,
              border: `1px solid ${ink[200]}`,
              borderBottomWidth: 2,
              background: ink[50],
              fontSize: 11,
              display: "inline-flex",
              alignItems: "center",
              justifyContent: "center",
              fontFamily: FONTS.mono,
            }}
          >
            {key}
          </kbd>
        </span>
      ))}
    </span>
  );
}

export function ShortcutsPage() {
  const [query, setQuery] = useState("");
  const sections = groupBySection(filterShortcuts(SHORTCUTS, query));
  return (
    <div>
      <PageHeader title="Keyboard shortcuts" desc="Speed up VESK with your keyboard." />
      <div style={{ marginBottom: 16, maxWidth: 320 }}>
        <SearchInput value={query} onChange={setQuery} placeholder="Search shortcuts…" />
      </div>
      {sections.length === 0 && (
        <p style={{ fontSize: 13, color: ink[500] }}>{`No shortcuts match "${query}".`}</p>
      )}
      {sections.map(({ section, rows }) => (
        <Section key={section} title={section}>
          {rows.map((row) => (
            <SettingRow key={row.label} label={row.label}>
              <KeyCaps keys={row.keys} />
            </SettingRow>
          ))}
        </Section>
      ))}
    </div>
  );
}
