import { useState } from "react";
import { CloudUpload, Download, RotateCcw, ShieldCheck, Upload } from "lucide-react";
import { SAMPLE_SNAPSHOTS } from "../sampleData";
import { Badge, Button, PageHeader, Section, Select, SettingRow, Toggle } from "../primitives";
import { ink, tints } from "../palette";

const options = (...labels: string[]) => labels.map((label) => ({ value: label, label }));

export function BackupPage() {
  const [autoBackup, setAutoBackup] = useState(true);
  const [frequency, setFrequency] = useState("Daily");
  const [destination, setDestination] = useState("Both");
  const [encrypt, setEncrypt] = useState(true);
  const [retention, setRetention] = useState("30 days");

  return (
    <div>
      <PageHeader
        title="Backup"
        desc="Snapshot your data and restore anytime."
        actions={
          <Button primary>
            <CloudUpload size={12} /> Backup now
          </Button>
        }
      />
      <div
        style={{
          display: "flex",
          alignItems: "center",
          gap: 12,
          padding: 16,
          borderRadius: 12,
          border: `1px solid ${tints.emerald.solid}`,
          background: tints.emerald.bg,
          marginBottom: 16,
        }}
      >
        <ShieldCheck size={20} color={tints.emerald.fg} />
        <div style={{ flex: 1 }}>
          <div style={{ fontSize: 14, fontWeight: 700, color: tints.emerald.fg }}>Backups are healthy</div>
          <div style={{ fontSize: 12, color: ink[500] }}> Last backup 2 minutes ago · 312 MB · encrypted</div>
        </div>
        <Button>
          <RotateCcw size={12} /> Restore
        </Button>
        <Button>
          <Upload size={12} /> Export
        </Button>
      </div>
      <Section title="Automatic backup">
        <SettingRow label="Enable auto-backup">
          <Toggle label="Enable auto-backup" value={autoBackup} onChange={setAutoBackup} />
        </SettingRow>
        <SettingRow label="Frequency">
          <Select label="Frequency" value={frequency} onChange={setFrequency} options={options("Every hour", "Daily", "Weekly")} />
        </SettingRow>
        <SettingRow label="Destination">
          <Select label="Destination" value={destination} onChange={setDestination} options={options("Local disk", "VESK Cloud", "Both")} />
        </SettingRow>
        <SettingRow label="Encrypt backups" desc="AES-256 on device before upload.">
          <Toggle label="Encrypt backups" value={encrypt} onChange={setEncrypt} />
        </SettingRow>
        <SettingRow label="Retention">
          <Select
            label="Retention"
            value={retention}
            onChange={setRetention}
            options={options("7 days", "30 days", "90 days", "Keep forever")}
          />
        </SettingRow>
      </Section>
      <Section title="Recent snapshots" desc="Tap restore to roll back to a previous state.">
        {SAMPLE_SNAPSHOTS.map((s) => (
          <SettingRow key={s.date} label={s.date} desc={`${s.size} · ${s.place}`}>
            <Badge tint={s.kind === "auto" ? "blue" : "gray"}>{s.kind}</Badge>
            <Button>
              <Download size={12} /> Download
            </Button>
            <Button>Restore</Button>
          </SettingRow>
        ))}
      </Section>
    </div>
  );
}
