import { Pencil, Plus, Shield, Trash2, X } from "lucide-react";
import { useEffect, useState } from "react";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { toast } from "../../../shell/toast";
import { createAccessProfileAtom, deleteAccessProfileAtom, loadAccessProfilesAtom, updateAccessProfileAtom } from "../state/actions";
import { libraryWrite, useLibraryWriting } from "../state/libraryWrite";
import { askConfirm } from "../../../kit/confirm";
import { accessProfilesAtom } from "../state/dmsAtoms";
import { useMemberLists } from "../components/useMemberLists";
import { LoadFailed } from "../../../kit/LoadFailed";
import type { AccessProfile, DmsUser } from "../state/types";
import { DMS_PERMISSION_LEVELS, initials, PROFILE_COLORS, toggleLevel } from "./accessLevels";
import { membersOfRole } from "./roleMembers";
import { card, darkButton, fieldInput, lightButton, PageShell } from "./PageShell";
import { COLOURS } from "../../../kit/tokens";

type Tab = "users" | "roles" | "profiles";
const DISC_COLOURS = [COLOURS.blue500, COLOURS.emerald500, COLOURS.amber500, COLOURS.violet500, COLOURS.red500];

function MemberAvatars({ ids, users }: { ids: readonly string[]; users: readonly DmsUser[] }) {
  if (ids.length === 0) return <span style={{ fontSize: 11.5, color: COLOURS.faint }}>Aucun membre</span>;
  return (
    <span style={{ display: "inline-flex" }}>
      {ids.slice(0, 4).map((id, i) => {
        const user = users.find((u) => u.id === id);
        return (
          <span key={id} title={user?.name} style={{ width: 26, height: 26, marginLeft: i ? -8 : 0, borderRadius: "50%", border: `2px solid ${COLOURS.surface}`, background: DISC_COLOURS[i % DISC_COLOURS.length], color: COLOURS.surface, fontSize: 10, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>
            {user ? initials(user.name) : "?"}
          </span>
        );
      })}
      {ids.length > 4 && <span style={{ width: 26, height: 26, marginLeft: -8, borderRadius: "50%", background: COLOURS.border, fontSize: 10, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>{`+${ids.length - 4}`}</span>}
    </span>
  );
}

function LevelToggles({ levels, onToggle, only }: { levels: readonly string[]; onToggle?: (level: string) => void; only?: string }) {
  return (
    <div style={{ display: "flex", flexWrap: "wrap", gap: 6 }}>
      {DMS_PERMISSION_LEVELS.map((style) => {
        const on = levels.includes(style.level);
        const inactive = only !== undefined && style.level !== only;
        return (
          <label key={style.level} title={style.description} style={{ display: "inline-flex", alignItems: "center", gap: 4, padding: "3px 8px", borderRadius: 999, fontSize: 11.5, border: `1px solid ${on && !inactive ? style.border : COLOURS.border}`, background: on && !inactive ? style.bg : COLOURS.subtle, color: on && !inactive ? style.color : COLOURS.faint, textDecoration: inactive ? "line-through" : "none" }}>
            {onToggle && <input type="checkbox" aria-label={style.label} checked={on} onChange={() => onToggle(style.level)} />}
            {style.label}
          </label>
        );
      })}
    </div>
  );
}

interface ProfileForm {
  id: string | null;
  name: string;
  description: string;
  color: string;
  permissions: string[];
}

const emptyForm = (): ProfileForm => ({ id: null, name: "", description: "", color: PROFILE_COLORS[0]!, permissions: ["read"] });

export function AccessProfilesPage() {
  const { users, usersLoaded, roles, usersFailure, rolesFailure, ensure, retry } = useMemberLists();
  const profiles = useAtomValue(accessProfilesAtom);
  const loadProfiles = useSetAtom(loadAccessProfilesAtom);
  const create = useSetAtom(createAccessProfileAtom);
  const update = useSetAtom(updateAccessProfileAtom);
  const remove = useSetAtom(deleteAccessProfileAtom);
  const writing = useLibraryWriting();
  const [tab, setTab] = useState<Tab>("users");
  const [form, setForm] = useState<ProfileForm | null>(null);

  useEffect(ensure, [ensure]);

  const openTab = (next: Tab) => {
    setTab(next);
    if (next === "profiles") void loadProfiles();
  };
  const submit = async () => {
    if (!form || !form.name.trim() || form.permissions.length === 0) return;
    const values = { name: form.name.trim(), description: form.description.trim(), color: form.color, permissions: form.permissions };
    const { id } = form;
    // The form stays open with its inputs unless the profile was stored.
    const result = await libraryWrite(() => (id ? update({ id, patch: values }) : create(values)), { reread: loadProfiles });
    if (result.ok) setForm(null);
  };
  const deleteProfile = async (profile: AccessProfile) => {
    if (!(await askConfirm({ title: "Delete profile?", message: `Delete "${profile.name}"?`, confirmLabel: "Delete", danger: true }))) return;
    if ((await libraryWrite(() => remove(profile.id), { label: "write.deleting", reread: loadProfiles })).ok) toast.success("Profile deleted");
  };
  const tabButton = (id: Tab, label: string) => (
    <button key={id} type="button" role="tab" aria-selected={tab === id} onClick={() => openTab(id)} style={{ padding: "7px 14px", border: 0, borderBottom: `2px solid ${tab === id ? COLOURS.ink : "transparent"}`, background: "transparent", fontWeight: tab === id ? 700 : 500, cursor: "pointer" }}>
      {label}
    </button>
  );

  return (
    <PageShell title="Accès DMS" subtitle="DMS · Gestion des permissions">
      <div role="tablist" style={{ display: "flex", borderBottom: `1px solid ${COLOURS.border}`, marginBottom: 14 }}>
        {tabButton("users", "Utilisateurs")}
        {tabButton("roles", "Rôles")}
        {tabButton("profiles", "Profils DMS")}
      </div>
      {tab === "users" && usersFailure !== null && <LoadFailed message={usersFailure} onRetry={retry} />}
      {tab === "users" && usersLoaded && users.length === 0 && <p style={{ fontSize: 13, color: COLOURS.faint }}>Aucun membre</p>}
      {tab === "roles" && rolesFailure !== null && <LoadFailed message={rolesFailure} onRetry={retry} />}
      {tab === "roles" && rolesFailure === null && usersFailure !== null && roles.length > 0 && <LoadFailed compact message={usersFailure} onRetry={retry} />}
      {tab === "users" &&
        users.map((user) => (
          <div key={user.id} data-testid="user-card" style={{ ...card, padding: 12, marginBottom: 8 }}>
            <div style={{ display: "flex", alignItems: "center", gap: 10 }}>
              <span style={{ width: 32, height: 32, borderRadius: "50%", background: COLOURS.ink, color: COLOURS.surface, display: "inline-flex", alignItems: "center", justifyContent: "center", fontSize: 12 }}>{initials(user.name)}</span>
              <span style={{ flex: 1 }}>
                <strong style={{ display: "block", fontSize: 13 }}>{user.name}</strong>
                <span style={{ fontSize: 11.5, color: COLOURS.muted }}>{user.email}</span>
              </span>
              <span style={{ fontSize: 11, padding: "2px 8px", borderRadius: 999, background: COLOURS.grey100 }}>lecture seule</span>
            </div>
            <div style={{ fontSize: 11, color: COLOURS.muted, margin: "8px 0 4px" }}>Permissions</div>
            <LevelToggles levels={["read"]} only="read" />
            <p style={{ margin: "6px 0 0", fontSize: 11.5, color: COLOURS.faint }}>Les utilisateurs ont uniquement accès en lecture</p>
          </div>
        ))}
      {tab === "roles" &&
        roles.map((role) => {
          const members = membersOfRole(role, users);
          return (
            <div key={role.id} data-testid="role-card" style={{ ...card, padding: 12, marginBottom: 8 }}>
              <div style={{ display: "flex", alignItems: "center", gap: 10, marginBottom: 8 }}>
                <strong style={{ fontSize: 13 }}>{role.name}</strong>
                {usersLoaded && (
                  <>
                    <span style={{ fontSize: 11.5, color: COLOURS.muted }}>{`${members.length} membre${members.length === 1 ? "" : "s"}`}</span>
                    <span style={{ marginLeft: "auto" }}>
                      <MemberAvatars ids={members} users={users} />
                    </span>
                  </>
                )}
                {!usersLoaded && usersFailure === null && <span style={{ fontSize: 11.5, color: COLOURS.faint }}>Chargement des membres…</span>}
              </div>
              <div style={{ fontSize: 11, color: COLOURS.muted, marginBottom: 4 }}>Permissions DMS</div>
              {/* The role's own levels as the server gives them: it keeps no other for a role. */}
              <LevelToggles levels={role.permissions} />
            </div>
          );
        })}
      {tab === "profiles" && (
        <div>
          <button type="button" onClick={() => setForm(emptyForm())} style={{ ...darkButton(), marginBottom: 12 }}>
            <Plus size={14} /> Nouveau profil
          </button>
          {form && (
            <div role="form" aria-label={form.id ? "Modifier le profil" : "Nouveau profil d'accès"} style={{ ...card, padding: 14, marginBottom: 12 }}>
              <div style={{ display: "flex", alignItems: "center", marginBottom: 8 }}>
                <strong>{form.id ? "Modifier le profil" : "Nouveau profil d'accès"}</strong>
                <button type="button" aria-label="Close" onClick={() => setForm(null)} style={{ marginLeft: "auto", border: 0, background: "transparent", cursor: "pointer" }}>
                  <X size={14} />
                </button>
              </div>
              <label style={{ display: "block", fontSize: 12 }}>
                Nom *
                <input aria-label="Nom *" value={form.name} placeholder="ex: Éditeur Senior" onChange={(e) => setForm({ ...form, name: e.target.value })} style={fieldInput} />
              </label>
              <label style={{ display: "block", fontSize: 12, marginTop: 8 }}>
                Description
                <input aria-label="Description" value={form.description} placeholder="ex: Accès complet sauf suppression" onChange={(e) => setForm({ ...form, description: e.target.value })} style={fieldInput} />
              </label>
              <div style={{ fontSize: 12, marginTop: 8 }}>Couleur</div>
              <div style={{ display: "flex", gap: 6, margin: "4px 0 8px" }}>
                {PROFILE_COLORS.map((color) => (
                  <button key={color} type="button" aria-label={color} aria-pressed={form.color === color} onClick={() => setForm({ ...form, color })} style={{ width: 22, height: 22, borderRadius: "50%", border: form.color === color ? `2px solid ${COLOURS.ink}` : `2px solid ${COLOURS.surface}`, background: color, cursor: "pointer" }} />
                ))}
              </div>
              <div style={{ fontSize: 12, marginBottom: 4 }}>Permissions *</div>
              <LevelToggles levels={form.permissions} onToggle={(level) => setForm({ ...form, permissions: toggleLevel(form.permissions, level) })} />
              <div style={{ display: "flex", gap: 8, marginTop: 12 }}>
                <button type="button" disabled={!form.name.trim() || form.permissions.length === 0 || writing} onClick={() => void submit()} style={darkButton(!form.name.trim() || form.permissions.length === 0 || writing)}>
                  {form.id ? "Mettre à jour" : "Créer le profil"}
                </button>
                <button type="button" onClick={() => setForm(null)} style={lightButton}>
                  Annuler
                </button>
              </div>
            </div>
          )}
          {profiles.length === 0 && !form ? (
            <div style={{ textAlign: "center", padding: 40 }}>
              <p style={{ fontWeight: 600, margin: 0 }}>Aucun profil d'accès</p>
              <p style={{ fontSize: 13, color: COLOURS.muted }}>Créez des profils pour contrôler l'accès aux documents</p>
            </div>
          ) : (
            profiles.map((profile) => (
              <div key={profile.id} data-testid="profile-card" style={{ ...card, padding: 12, marginBottom: 8, borderLeft: `4px solid ${profile.color}` }}>
                <div style={{ display: "flex", alignItems: "center", gap: 10, marginBottom: 8 }}>
                  <Shield size={16} color={profile.color} />
                  <span style={{ flex: 1 }}>
                    <strong style={{ display: "block", fontSize: 13 }}>{profile.name}</strong>
                    {profile.description && <span style={{ fontSize: 11.5, color: COLOURS.muted }}>{profile.description}</span>}
                  </span>
                  <button type="button" aria-label={`Edit ${profile.name}`} onClick={() => setForm({ id: profile.id, name: profile.name, description: profile.description ?? "", color: profile.color, permissions: [...profile.permissions] })} style={{ border: 0, background: "transparent", cursor: "pointer" }}>
                    <Pencil size={13} />
                  </button>
                  <button type="button" aria-label={`Delete ${profile.name}`} onClick={() => void deleteProfile(profile)} style={{ border: 0, background: "transparent", cursor: "pointer", color: COLOURS.faint }}>
                    <Trash2 size={13} />
                  </button>
                </div>
                <div style={{ fontSize: 11, color: COLOURS.muted, marginBottom: 4 }}>Permissions</div>
                <LevelToggles levels={profile.permissions} onToggle={(level) => void libraryWrite(() => update({ id: profile.id, patch: { permissions: toggleLevel(profile.permissions, level) } }), { reread: loadProfiles })} />
              </div>
            ))
          )}
        </div>
      )}
    </PageShell>
  );
}
