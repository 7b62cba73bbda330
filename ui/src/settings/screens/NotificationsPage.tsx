import { useState } from "react";
import { PageHeader, Section, Segmented, SettingRow, Toggle } from "../primitives";

const EVENTS = [
  { label: "New journal entry", desc: "Someone books an entry in your company.", on: true },
  { label: "Entry approved", desc: "An entry you wrote was approved.", on: true },
  { label: "Entry rejected", desc: "An entry you wrote was sent back.", on: true },
  { label: "Mentioned in a comment", desc: "A teammate mentions you.", on: true },
  { label: "Period lock reminder", desc: "A fiscal period is about to close.", on: true },
  { label: "Report generated", desc: "A report you asked for is ready.", on: false },
  { label: "System announcements", desc: "News about VESK itself.", on: false },
];

const CHANNELS = [
  { label: "Email", on: true },
  { label: "Desktop", on: false },
  { label: "Sound", on: true },
];

const initialSwitches = () => Object.fromEntries([...CHANNELS, ...EVENTS].map((item) => [item.label, item.on]));

export function NotificationsPage() {
  const [switches, setSwitches] = useState<Record<string, boolean>>(initialSwitches);
  const [digest, setDigest] = useState("Daily");
  const [quietHours, setQuietHours] = useState(true);
  const flip = (label: string) => (next: boolean) => setSwitches((all) => ({ ...all, [label]: next }));

  return (
    <div>
      <PageHeader title="Notifications" desc="Choose how and when VESK reaches out." />
      <Section title="Channels">
        {CHANNELS.map((c) => (
          <SettingRow key={c.label} label={c.label}>
            <Toggle label={c.label} value={switches[c.label]} onChange={flip(c.label)} />
          </SettingRow>
        ))}
      </Section>
      <Section title="Delivery">
        <SettingRow label="Email digest">
          <Segmented
            label="Email digest"
            value={digest}
            onChange={setDigest}
            options={["Never", "Daily", "Weekly"].map((v) => ({ value: v, label: v }))}
          />
        </SettingRow>
        <SettingRow label="Quiet hours (22:00 – 07:00)">
          <Toggle label="Quiet hours" value={quietHours} onChange={setQuietHours} />
        </SettingRow>
      </Section>
      <Section title="Events">
        {EVENTS.map((e) => (
          <SettingRow key={e.label} label={e.label} desc={e.desc}>
            <Toggle label={e.label} value={switches[e.label]} onChange={flip(e.label)} />
          </SettingRow>
        ))}
      </Section>
    </div>
  );
}
