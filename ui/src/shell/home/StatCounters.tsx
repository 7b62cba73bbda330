import { Bell, FileText, Mail, SquareCheckBig, type LucideIcon } from "lucide-react";
import type { Tone } from "./homeRules";
import { openTaskCount, unreadCount } from "./homeSample";

const COUNTERS: { label: string; value: number; icon: LucideIcon; tone: Tone }[] = [
  { label: "Open Tasks", value: openTaskCount, icon: SquareCheckBig, tone: "grey" },
  { label: "Pending POs", value: 3, icon: FileText, tone: "amber" },
  { label: "Unread Mail", value: 2, icon: Mail, tone: "red" },
  { label: "Alerts", value: unreadCount, icon: Bell, tone: "grey" },
];

export function StatCounters() {
  return (
    <section className="home-counters">
      {COUNTERS.map(({ label, value, icon: Icon, tone }) => (
        <div key={label} className="home-card home-counter" data-testid="home-counter">
          <Icon size={18} className={`tone-${tone}`} />
          <span className="home-counter-value">{value}</span>
          <span className="home-counter-label">{label}</span>
        </div>
      ))}
    </section>
  );
}
