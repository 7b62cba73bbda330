import { useState } from "react";
import { Crown, Eye, Lock, Plus, Shield, Calculator, Briefcase } from "lucide-react";
import { PERMISSION_CATALOGUE, permissionKey, type RoleId } from "../permissionCatalogue";
import { countLabel, ROLES } from "../roleRecords";
import { Badge, Button, PageHeader, Section, Toggle } from "../primitives";
import { ink } from "../palette";
import "../../kit/motion.css";
import "./roles.css";
import { COLOURS } from "../../kit/tokens";

const ROLE_ICONS: Record<RoleId, typeof Crown> = {
  owner: Crown,
  admin: Shield,
  accountant: Calculator,
  manager: Briefcase,
  viewer: Eye,
};

export function RolesPage() {
  const [selectedId, setSelectedId] = useState<RoleId>("accountant");
  const selected = ROLES.find((r) => r.id === selectedId) ?? ROLES[0];

  return (
    <div>
      <PageHeader
        title="Roles & Permissions"
        desc="Built-in roles are read-only. Create custom roles for specific workflows."
        actions={
          <Button primary>
            <Plus size={12} /> New role
          </Button>
        }
      />
      <div style={{ display: "flex", gap: 16, alignItems: "flex-start" }}>
        <ul aria-label="Roles" style={{ listStyle: "none", margin: 0, padding: 0, width: 260, flex: "none" }}>
          {ROLES.map((role) => {
            const Icon = ROLE_ICONS[role.id];
            const chosen = role.id === selected.id;
            return (
              <li key={role.id} style={{ marginBottom: 8 }}>
                <button
                  type="button"
                  aria-pressed={chosen}
                  onClick={() => setSelectedId(role.id)}
                  className="roles-choice"
                  style={{
                    width: "100%",
                    textAlign: "start",
                    padding: 12,
                    borderRadius: 10,
                    cursor: "pointer",
                    background: COLOURS.surface,
                    border: `1px solid ${chosen ? ink[900] : ink[200]}`,
                  }}
                >
                  <span style={{ display: "flex", alignItems: "center", gap: 8 }}>
                    <Icon size={14} />
                    <strong style={{ fontSize: 13, flex: 1 }}>{role.name}</strong>
                    {role.builtIn && <Lock size={12} aria-label="built-in" />}
                  </span>
                  <span style={{ display: "block", fontSize: 12, color: ink[500], marginTop: 4 }}>{role.description}</span>
                  <span style={{ display: "block", fontSize: 11, color: ink[400], marginTop: 4 }}>
                    {countLabel(role.members, " member", " members")}
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
        <div style={{ flex: 1, minWidth: 0 }}>
          <Section>
            <div style={{ padding: "6px 0 10px" }}>
              <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
                <h2 style={{ margin: 0, fontSize: 16, fontWeight: 700 }}>{selected.name}</h2>
                <Badge tint={selected.tint}>{selected.id}</Badge>
                {selected.builtIn && <span style={{ fontSize: 11, color: ink[500] }}> built-in</span>}
              </div>
              <p style={{ margin: "4px 0 0", fontSize: 12, color: ink[500] }}>{selected.description}</p>
            </div>
            {PERMISSION_CATALOGUE.map((resource) => (
              <div
                key={resource.key}
                role="group"
                aria-label={resource.label}
                style={{ padding: "8px 0", borderTop: `1px solid ${ink[100]}` }}
              >
                <div style={{ fontSize: 13, fontWeight: 600, marginBottom: 6 }}>{resource.label}</div>
                <div style={{ display: "flex", gap: 14, flexWrap: "wrap" }}>
                  {resource.actions.map((action) => (
                    <label key={action} style={{ display: "flex", alignItems: "center", gap: 6, fontSize: 12 }}>
                      <Toggle
                        label={permissionKey(resource.key, action)}
                        value={selected.granted.has(permissionKey(resource.key, action))}
                        onChange={() => undefined}
                        disabled={selected.builtIn}
                      />
                      {action}
                    </label>
                  ))}
                </div>
              </div>
            ))}
            <div style={{ display: "flex", gap: 12, paddingTop: 10, borderTop: `1px solid ${ink[100]}`, fontSize: 12, color: ink[500] }}>
              <span style={{ flex: 1 }}>{`${selected.granted.size} permissions granted`}</span>
              <span>{countLabel(selected.members, " member", " members")}</span>
            </div>
          </Section>
          <div style={{ display: "flex", alignItems: "center", gap: 8, margin: "16px 0 8px", color: ink[400], fontSize: 11 }}>
            <span style={{ flex: 1, height: 1, background: ink[200] }} />
            about roles
            <span style={{ flex: 1, height: 1, background: ink[200] }} />
          </div>
          <p style={{ fontSize: 12, color: ink[500] }}>
            Custom roles inherit no permissions by default. Assign members from the <strong>Team</strong> settings page.
          </p>
        </div>
      </div>
    </div>
  );
}
