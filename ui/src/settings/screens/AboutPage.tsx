import { useEffect, useState } from "react";
import { ExternalLink, RefreshCw } from "lucide-react";
import { Button, PageHeader, Section, Select, SettingRow, Toggle } from "../primitives";
import { ink } from "../palette";
import { COLOURS } from "../../kit/tokens";
import "../../kit/motion.css";

const PRODUCT = "VESK";
const CHECK_MS = 1200;
const CHANNELS = [
  { value: "stable", label: "Stable" },
  { value: "beta", label: "Beta" },
  { value: "nightly", label: "Nightly" },
];
const RESOURCES = ["Release notes", "Documentation", "Source code", "Acknowledgments"];

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export function AboutPage() {
  const [channel, setChannel] = useState("stable");
  const [autoUpdate, setAutoUpdate] = useState(true);
  const [usageStats, setUsageStats] = useState(true);
  const [checking, setChecking] = useState(false);

  useEffect(() => {
    if (!checking) return;
    const timer = setTimeout(() => setChecking(false), CHECK_MS);
    return () => clearTimeout(timer);
  }, [checking]);

  return (
    <div>
      <PageHeader title="About VESK" desc="Version, updates and credits." />
      <div
        style={{
          display: "flex",
          alignItems: "center",
          gap: 16,
          padding: 20,
          borderRadius: 12,
          background: ink[900],
          color: COLOURS.surface,
          marginBottom: 16,
        }}
      >
        <div
          style={{
            width: 52,
            height: 52,
            borderRadius: 12,
            background: COLOURS.surface,
            color: ink[900],
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
            fontWeight: 800,
            fontSize: 18,
          }}
        >
          {PRODUCT.slice(0, 2)}
        </div>
        <div style={{ flex: 1 }}>
          <div style={{ fontSize: 18, fontWeight: 800 }}>{PRODUCT}</div>
          <div style={{ fontSize: 12, opacity: 0.7 }}>Accounting Information System</div>
        </div>
        <dl style={{ display: "grid", gridTemplateColumns: "auto auto", gap: "2px 12px", margin: 0, fontSize: 12 }}>
          <dt style={{ opacity: 0.6 }}>Version</dt>
          <dd style={{ margin: 0 }}>0.1.0</dd>
          <dt style={{ opacity: 0.6 }}>Build</dt>
          <dd style={{ margin: 0 }}>#2641</dd>
          <dt style={{ opacity: 0.6 }}>Channel</dt>
          <dd style={{ margin: 0 }}>{capitalised(channel)}</dd>
        </dl>
      </div>
      <Section title="Updates">
        <SettingRow label="Update channel">
          <Select label="Update channel" value={channel} onChange={setChannel} options={CHANNELS} />
        </SettingRow>
        <SettingRow label="Automatic updates">
          <Toggle label="Automatic updates" value={autoUpdate} onChange={setAutoUpdate} />
        </SettingRow>
        <SettingRow label="You're up to date" desc="Last checked 2 minutes ago.">
          <Button disabled={checking} onClick={() => setChecking(true)}>
            <RefreshCw size={12} style={checking ? { animation: "vesk-spin 1s linear infinite" } : undefined} />
            {checking ? "Checking…" : "Check now"}
          </Button>
        </SettingRow>
      </Section>
      <Section title="Privacy">
        <SettingRow label="Anonymous usage stats">
          <Toggle label="Anonymous usage stats" value={usageStats} onChange={setUsageStats} />
        </SettingRow>
      </Section>
      <Section title="Resources">
        {RESOURCES.map((name) => (
          <SettingRow key={name} label={name}>
            <Button>
              Open <ExternalLink size={12} />
            </Button>
          </SettingRow>
        ))}
      </Section>
    </div>
  );
}
