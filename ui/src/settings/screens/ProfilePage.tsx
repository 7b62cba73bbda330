import { useRef, useState, type ChangeEvent } from "react";
import { Upload } from "lucide-react";
import { useAtomValue } from "../../shell/state/jotai";
import { currentCompanyAtom, currentRoleAtom, userAtom } from "../../shell/session";
import { profileInitials } from "../people";
import { Badge, Button, EditableField, PageHeader, Section, SettingRow } from "../primitives";
import { ink } from "../palette";
import { formatDate } from "../../kit/dates";
import { COLOURS } from "../../kit/tokens";

function ReadOnlyRow({ label, value }: { label: string; value: string | null | undefined }) {
  return (
    <SettingRow label={label}>
      <span style={{ fontSize: 13, color: value ? ink[900] : ink[400] }}>{value || "—"}</span>
      <Badge>read-only</Badge>
    </SettingRow>
  );
}

export function ProfilePage() {
  const user = useAtomValue(userAtom);
  const company = useAtomValue(currentCompanyAtom);
  const role = useAtomValue(currentRoleAtom);
  const [avatar, setAvatar] = useState<string | null>(null);
  const [displayName, setDisplayName] = useState(user?.username ?? "");
  const [jobTitle, setJobTitle] = useState("Senior Accountant");
  const [phone, setPhone] = useState("");
  const [bio, setBio] = useState("");
  const chooser = useRef<HTMLInputElement>(null);

  const readPicture = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (!file) return;
    const reader = new FileReader();
    reader.onload = () => {
      if (typeof reader.result === "string") setAvatar(reader.result);
    };
    reader.readAsDataURL(file);
  };

  return (
    <div>
      <PageHeader title="Profile" desc="Manage your personal info and how you appear across VESK." />
      <Section title="Avatar" desc="JPG or PNG, up to 2 MB.">
        <div style={{ display: "flex", alignItems: "center", gap: 16, padding: "8px 0" }}>
          <div
            style={{
              width: 80,
              height: 80,
              borderRadius: "50%",
              overflow: "hidden",
              background: ink[900],
              color: COLOURS.surface,
              display: "flex",
              alignItems: "center",
              justifyContent: "center",
              fontSize: 24,
              fontWeight: 700,
            }}
          >
            {avatar ? (
              <img src={avatar} alt="Avatar" style={{ width: "100%", height: "100%", objectFit: "cover" }} />
            ) : (
              profileInitials(displayName, user?.username ?? "")
            )}
          </div>
          <Button onClick={() => chooser.current?.click()}>Change avatar</Button>
          <Button onClick={() => chooser.current?.click()}>
            <Upload size={12} /> Upload
          </Button>
          {avatar && <Button onClick={() => setAvatar(null)}>Remove</Button>}
          <input ref={chooser} type="file" accept="image/*" hidden onChange={readPicture} data-testid="avatar-file" />
        </div>
      </Section>
      <Section title="Identity" desc="Managed by your organization.">
        <ReadOnlyRow label="User ID" value={user?.id} />
        <ReadOnlyRow label="Email" value={user?.email} />
        <ReadOnlyRow label="Username" value={user?.username} />
        <ReadOnlyRow label="Created" value={formatDate(user?.created_at)} />
      </Section>
      <Section title="Personal info" desc="Only you can edit this.">
        <EditableField label="Display name" value={displayName} onSave={setDisplayName} placeholder="Your name" />
        <EditableField label="Job title" value={jobTitle} onSave={setJobTitle} placeholder="e.g. Accountant" />
        <EditableField label="Phone" value={phone} onSave={setPhone} placeholder="+213 ..." type="tel" />
        <EditableField label="Bio" value={bio} onSave={setBio} placeholder="A short bio" />
      </Section>
      <Section title="Workspace" desc="Your role in the current company.">
        <ReadOnlyRow label="Role" value={role} />
        <ReadOnlyRow label="Company" value={company?.name} />
      </Section>
    </div>
  );
}
