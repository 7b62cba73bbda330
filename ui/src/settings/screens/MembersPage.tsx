import { useState } from "react";
import { UserPlus, Users } from "lucide-react";
import type { RoleId } from "../permissionCatalogue";
import { matchesPerson, nameInitials } from "../people";
import { SAMPLE_MEMBERS, type MemberStatus, type Tint } from "../sampleData";
import { Badge, Button, PageHeader, SearchInput, Section } from "../primitives";
import { ink, tints } from "../palette";
import { COLOURS } from "../../kit/tokens";

type RoleFilter = "all" | RoleId;
const FILTERS: RoleFilter[] = ["all", "owner", "admin", "manager", "accountant", "viewer"];

const ROLE_TINTS: Record<RoleId, Tint> = {
  owner: "amber",
  admin: "red",
  manager: "blue",
  accountant: "emerald",
  viewer: "gray",
};

const STATUS_DOTS: Record<MemberStatus, string> = {
  active: tints.emerald.solid,
  invited: tints.amber.solid,
  disabled: ink[400],
};

const cell = { padding: "10px 8px", fontSize: 13, borderBottom: `1px solid ${ink[100]}`, textAlign: "start" } as const;

export function MembersPage() {
  const [query, setQuery] = useState("");
  const [filter, setFilter] = useState<RoleFilter>("all");
  const shown = SAMPLE_MEMBERS.filter((m) => matchesPerson(m, query) && (filter === "all" || m.role === filter));
  const countOf = (f: RoleFilter) => (f === "all" ? SAMPLE_MEMBERS.length : SAMPLE_MEMBERS.filter((m) => m.role === f).length);

  return (
    <div>
      <PageHeader
        title="Members"
        desc="Invite teammates and manage their access."
        actions={
          <>
            <Button>
              <Users size={12} /> Add from directory
            </Button>
            <Button primary>
              <UserPlus size={12} /> Invite user
            </Button>
          </>
        }
      />
      <Section>
        <div style={{ display: "flex", gap: 12, alignItems: "center", padding: "6px 0 10px", flexWrap: "wrap" }}>
          <div style={{ width: 260 }}>
            <SearchInput value={query} onChange={setQuery} placeholder="Search by name or email" />
          </div>
          <div role="group" aria-label="Role filter" style={{ display: "flex", gap: 4 }}>
            {FILTERS.map((f) => (
              <button
                key={f}
                type="button"
                aria-pressed={filter === f}
                onClick={() => setFilter(f)}
                style={{
                  height: 28,
                  padding: "0 10px",
                  borderRadius: 999,
                  fontSize: 12,
                  cursor: "pointer",
                  border: `1px solid ${filter === f ? ink[900] : ink[200]}`,
                  background: filter === f ? ink[900] : COLOURS.surface,
                  color: filter === f ? COLOURS.surface : ink[700],
                }}
              >
                {f} <span style={{ opacity: 0.7 }}>{countOf(f)}</span>
              </button>
            ))}
          </div>
        </div>
        <table style={{ width: "100%", borderCollapse: "collapse" }}>
          <thead>
            <tr style={{ color: ink[500] }}>
              <th style={cell}>Member</th>
              <th style={cell}>Role</th>
              <th style={cell}>Status</th>
              <th style={cell}>Last active</th>
            </tr>
          </thead>
          <tbody>
            {shown.map((m) => (
              <tr key={m.id}>
                <td style={cell}>
                  <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
                    <span
                      style={{
                        width: 28,
                        height: 28,
                        borderRadius: "50%",
                        background: ink[100],
                        display: "flex",
                        alignItems: "center",
                        justifyContent: "center",
                        fontSize: 11,
                        fontWeight: 700,
                      }}
                    >
                      {nameInitials(m.name)}
                    </span>
                    <span>
                      <span style={{ display: "block", fontWeight: 600 }}>{m.name}</span>
                      <span style={{ display: "block", fontSize: 11, color: ink[500] }}>{m.email}</span>
                    </span>
                  </div>
                </td>
                <td style={cell}>
                  <Badge tint={ROLE_TINTS[m.role]}>{m.role}</Badge>
                </td>
                <td style={cell}>
                  <span style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
                    <span style={{ width: 8, height: 8, borderRadius: "50%", background: STATUS_DOTS[m.status] }} />
                    {m.status}
                  </span>
                </td>
                <td style={{ ...cell, color: ink[500] }}>{m.lastActive}</td>
              </tr>
            ))}
          </tbody>
        </table>
        {shown.length === 0 && <p style={{ fontSize: 13, color: ink[500], textAlign: "center" }}>No users match your filters.</p>}
        <p style={{ fontSize: 12, color: ink[500], margin: "10px 0 0" }}>
          {`${shown.length} of ${SAMPLE_MEMBERS.length} members`}
        </p>
      </Section>
    </div>
  );
}
