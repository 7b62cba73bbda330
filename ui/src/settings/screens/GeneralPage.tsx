import { useState } from "react";
import { ExternalLink, Monitor, Moon, Sun } from "lucide-react";
import { changeLanguage, readStoredLanguage } from "../../shell/i18n";
import { Button, PageHeader, Section, Segmented, Select, SettingRow, Toggle, type Option } from "../primitives";

const LANGUAGE_OPTIONS: Option<string>[] = [
  { value: "en", label: "English" },
  { value: "fr", label: "Français" },
  { value: "ar", label: "العربية" },
];

const options = (...labels: string[]): Option<string>[] => labels.map((label) => ({ value: label, label }));

export function GeneralPage() {
  const [language, setLanguage] = useState(readStoredLanguage);
  const [theme, setTheme] = useState("light");
  const [region, setRegion] = useState("Algeria");
  const [timeZone, setTimeZone] = useState("Algiers (GMT+1)");
  const [rtl, setRtl] = useState(false);
  const [currency, setCurrency] = useState("DZD — د.ج");
  const [dateFormat, setDateFormat] = useState("2026-04-18 (ISO)");
  const [firstDay, setFirstDay] = useState("Sunday");
  const [separator, setSeparator] = useState("1 234 567,89");
  const [launch, setLaunch] = useState(true);
  const [tray, setTray] = useState(false);
  const [spell, setSpell] = useState(true);

  const chooseLanguage = (code: string) => {
    setLanguage(code);
    void changeLanguage(code);
  };

  return (
    <div>
      <PageHeader title="General" desc="Language, region, formats and system behaviour." />
      <Section title="Language">
        <SettingRow label="Interface language">
          <Segmented label="Interface language" value={language} onChange={chooseLanguage} options={LANGUAGE_OPTIONS} />
        </SettingRow>
        <SettingRow label="Don't see your language?">
          <Button>
            Contribute <ExternalLink size={12} />
          </Button>
        </SettingRow>
      </Section>
      <Section title="Theme">
        <SettingRow label="Appearance">
          <Segmented
            label="Appearance"
            value={theme}
            onChange={setTheme}
            options={[
              { value: "light", label: "Light", icon: <Sun size={12} /> },
              { value: "dark", label: "Dark", icon: <Moon size={12} /> },
              { value: "auto", label: "Auto", icon: <Monitor size={12} /> },
            ]}
          />
        </SettingRow>
      </Section>
      <Section title="Region">
        <SettingRow label="Region">
          <Select label="Region" value={region} onChange={setRegion} options={options("Algeria", "France", "United States")} />
        </SettingRow>
        <SettingRow label="Time zone">
          <Select
            label="Time zone"
            value={timeZone}
            onChange={setTimeZone}
            options={options("Algiers (GMT+1)", "Paris (GMT+1/+2)", "UTC")}
          />
        </SettingRow>
        <SettingRow label="Right-to-left layout">
          <Toggle label="Right-to-left layout" value={rtl} onChange={setRtl} />
        </SettingRow>
      </Section>
      <Section title="Formats">
        <SettingRow label="Currency">
          <Select label="Currency" value={currency} onChange={setCurrency} options={options("DZD — د.ج", "EUR — €", "USD — $")} />
        </SettingRow>
        <SettingRow label="Date format">
          <Select
            label="Date format"
            value={dateFormat}
            onChange={setDateFormat}
            options={options("2026-04-18 (ISO)", "18/04/2026 (EU)", "04/18/2026 (US)")}
          />
        </SettingRow>
        <SettingRow label="First day of week">
          <Segmented label="First day of week" value={firstDay} onChange={setFirstDay} options={options("Sunday", "Monday", "Saturday")} />
        </SettingRow>
        <SettingRow label="Number separator">
          <Select
            label="Number separator"
            value={separator}
            onChange={setSeparator}
            options={options("1 234 567,89", "1,234,567.89", "1.234.567,89")}
          />
        </SettingRow>
      </Section>
      <Section title="System">
        <SettingRow label="Launch on startup">
          <Toggle label="Launch on startup" value={launch} onChange={setLaunch} />
        </SettingRow>
        <SettingRow label="Minimize to tray">
          <Toggle label="Minimize to tray" value={tray} onChange={setTray} />
        </SettingRow>
        <SettingRow label="Spell check">
          <Toggle label="Spell check" value={spell} onChange={setSpell} />
        </SettingRow>
      </Section>
    </div>
  );
}
