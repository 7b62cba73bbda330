import { useState } from "react";
import { Check, X } from "lucide-react";
import { useAtomValue } from "../../shell/state/jotai";
import { currentPermissionsAtom, userAtom } from "../../shell/session";
import {
  ALL_PERMISSIONS,
  effectivePermissions,
  PERMISSION_CATALOGUE,
  permissionKey,
} from "../permissionCatalogue";
import { matchesPerson, nameInitials } from "../people";
import { SAMPLE_MEMBERS } from "../sampleData";
import { useNotStoredText } from "../../kit/SampleDataNotice";
import { Badge, Button, PageHeader, SearchInput, Section } from "../primitives";
import { ink, tints } from "../palette";
import { COLOURS } from "../../kit/tokens";
import { toggled } from "../../kit/sets";

type Overrides = Record<string, ReadonlySet<string>>;
const NONE: ReadonlySet<string> = new Set();

function overrideFoot(count: number): string {
  if (count === 0) return "No overrides. User matches role default.";
  return `${count}${count === 1 ? " override" : " overrides"} vs. role default`;
}

export function PermissionsPage() {
  const me = useAtomValue(userAtom);
  const live = useAtomValue(currentPermissionsAtom);
  const [query, setQuery] = useState("");
  const [selectedId, setSelectedId] = useState(SAMPLE_MEMBERS[0].id);
  const [overrides, setOverrides] = useState<Overrides>({});
  const [saveNote, setSaveNote] = useState<string | null>(null);
  const notStored = useNotStoredText();

  const shown = SAMPLE_MEMBERS.filter((m) => matchesPerson(m, query));
  const member = SAMPLE_MEMBERS.find((m) => m.id === selectedId) ?? SAMPLE_MEMBERS[0];
  const mine = overrides[member.id] ?? NONE;
  const effective = effectivePermissions(member.role, mine);
  const isMe = me?.id === member.id;

  const flip = (key: string) => setOverrides((all) => ({ ...all, [member.id]: toggled(all[member.id] ?? NONE, key) }));

  return (
    <div>
      <PageHeader
        title="User permissions"
        desc="Fine-tune individual access on top of a user's role. Overrides are local until saved."
      />
      <div style={{ display: "flex", gap: 16, alignItems: "flex-start" }}>
        <div style={{ width: 240, flex: "none" }}>
          <SearchInput value={query} onChange={setQuery} placeholder="Search users" />
          <ul aria-label="Members" style={{ listStyle: "none", margin: "8px 0 0", padding: 0 }}>
            {shown.map((m) => {
              const count = overrides[m.id]?.size ?? 0;
              const chosen = m.id === member.id;
              return (
                <li key={m.id}>
                  <button
                    type="button"
                    aria-pressed={chosen}
                    onClick={() => setSelectedId(m.id)}
                    style={{
                      width: "100%",
                      display: "flex",
                      alignItems: "center",
                      gap: 8,
                      padding: 8,
                      borderRadius: 8,
                      border: "none",
                      textAlign: "start",
                      cursor: "pointer",
                      background: chosen ? ink[100] : "transparent",
                    }}
                  >
                    <span style={{ flex: 1, minWidth: 0 }}>
                      <span style={{ display: "block", fontSize: 13, fontWeight: 600, color: ink[900] }}>{m.name}</span>
                      <span style={{ display: "block", fontSize: 11, color: ink[500] }}>{m.email}</span>
                    </span>
                    {count > 0 && <Badge tint="amber">{`${count} Δ`}</Badge>}
                  </button>
                </li>
              );
            })}
          </ul>
        </div>
        <div style={{ flex: 1, minWidth: 0 }}>
          <Section>
            <div style={{ display: "flex", alignItems: "center", gap: 12, padding: "6px 0 12px" }}>
              <div
                style={{
                  width: 40,
                  height: 40,
                  borderRadius: "50%",
                  background: ink[900],
                  color: COLOURS.surface,
                  display: "flex",
                  alignItems: "center",
                  justifyContent: "center",
                  fontWeight: 700,
                }}
              >
                {nameInitials(member.name)}
              </div>
              <div style={{ flex: 1 }}>
                <div style={{ fontSize: 14, fontWeight: 700, color: ink[900] }}>{member.name}</div>
                <div style={{ fontSize: 12, color: ink[500] }}>{`${member.email} · role: ${member.role}`}</div>
              </div>
              <div style={{ textAlign: "end" }}>
                <div style={{ fontSize: 11, color: ink[500] }}>Effective</div>
                <div data-testid="effective-count" style={{ fontSize: 16, fontWeight: 700 }}>
                  {`${effective.size}/${ALL_PERMISSIONS.length}`}
                </div>
              </div>
            </div>
            {PERMISSION_CATALOGUE.map((resource) => (
              <div key={resource.key} role="group" aria-label={resource.key} style={{ padding: "8px 0" }}>
                <div style={{ fontSize: 11, fontWeight: 600, color: ink[500], letterSpacing: "0.08em", marginBottom: 6 }}>
                  {resource.key.toUpperCase()}
                </div>
                <div style={{ display: "flex", gap: 6, flexWrap: "wrap" }}>
                  {resource.actions.map((action) => {
                    const key = permissionKey(resource.key, action);
                    const granted = effective.has(key);
                    const overridden = mine.has(key);
                    return (
                      <button
                        key={key}
                        type="button"
                        aria-pressed={granted}
                        data-overridden={overridden || undefined}
                        title={isMe ? `Live in atom: ${live.includes(key) ? "yes" : "no"}` : undefined}
                        onClick={() => flip(key)}
                        style={{
                          display: "inline-flex",
                          alignItems: "center",
                          gap: 4,
                          height: 28,
                          padding: "0 10px",
                          borderRadius: 8,
                          fontSize: 12,
                          cursor: "pointer",
                          border: `1px solid ${granted ? ink[900] : ink[200]}`,
                          background: granted ? ink[900] : COLOURS.surface,
                          color: granted ? COLOURS.surface : ink[500],
                          boxShadow: overridden ? `0 0 0 2px ${tints.amber.solid}` : "none",
                        }}
                      >
                        {granted ? <Check size={12} /> : <X size={12} />}
                        {action}
                      </button>
                    );
                  })}
                </div>
              </div>
            ))}
            <div style={{ display: "flex", alignItems: "center", gap: 8, paddingTop: 12, borderTop: `1px solid ${ink[100]}` }}>
              <span style={{ flex: 1, fontSize: 12, color: ink[500] }}>{overrideFoot(mine.size)}</span>
              <Button onClick={() => setOverrides((all) => ({ ...all, [member.id]: NONE }))}>Reset to role</Button>
              <Button primary onClick={() => setSaveNote(notStored(`Rights of ${member.name} changed`))}>
                Save changes
              </Button>
            </div>
            {saveNote && (
              <p role="status" style={{ margin: "8px 0 0", fontSize: 12, color: ink[700] }}>
                {saveNote}
              </p>
            )}
          </Section>
        </div>
      </div>
    </div>
  );
}
