import { useState } from "react";
import { KeyRound, LogOut, Monitor } from "lucide-react";
import { SAMPLE_SESSIONS } from "../sampleData";
import { Badge, Button, PageHeader, Section, Select, SettingRow, Toggle } from "../primitives";

const options = (...labels: string[]) => labels.map((label) => ({ value: label, label }));

export function SecurityPage() {
  const [authenticator, setAuthenticator] = useState(true);
  const [biometric, setBiometric] = useState(false);
  const [autoLock, setAutoLock] = useState("15 minutes");
  const [alerts, setAlerts] = useState(true);

  return (
    <div>
      <PageHeader title="Security" desc="Protect your account and active sessions." />
      <Section title="Password">
        <SettingRow label="Password" desc="Last changed 42 days ago.">
          <Button>
            <KeyRound size={12} /> Change
          </Button>
        </SettingRow>
      </Section>
      <Section title="Two-factor authentication">
        <SettingRow label="Authenticator app">
          <Toggle label="Authenticator app" value={authenticator} onChange={setAuthenticator} />
        </SettingRow>
        <SettingRow label="Biometric unlock">
          <Toggle label="Biometric unlock" value={biometric} onChange={setBiometric} />
        </SettingRow>
        <SettingRow label="Recovery codes">
          <Button>View</Button>
        </SettingRow>
      </Section>
      <Section title="Access">
        <SettingRow label="Auto-lock">
          <Select label="Auto-lock" value={autoLock} onChange={setAutoLock} options={options("Never", "5 minutes", "15 minutes", "1 hour")} />
        </SettingRow>
        <SettingRow label="Sign-in alerts">
          <Toggle label="Sign-in alerts" value={alerts} onChange={setAlerts} />
        </SettingRow>
      </Section>
      <Section
        title="Active sessions"
        actions={
          <Button>
            <LogOut size={12} /> Sign out of all other devices
          </Button>
        }
      >
        {SAMPLE_SESSIONS.map((s, i) => (
          <SettingRow
            key={s.device}
            label={
              <span style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
                <Monitor size={12} /> {s.device}
              </span>
            }
            desc={`${s.place} · ${s.address} · ${s.lastActive}`}
          >
            {i === 0 ? <Badge tint="emerald"> this device</Badge> : <Button> Revoke</Button>}
          </SettingRow>
        ))}
      </Section>
    </div>
  );
}
