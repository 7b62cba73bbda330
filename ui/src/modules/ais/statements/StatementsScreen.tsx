// The company's books in statement views, with a report language of their own.
import { BookOpen, BookText, Eye, EyeOff, FileBarChart, Landmark, Scale, Users } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Link } from "react-router-dom";
import "../shared/journal.css";
import type { ReportLang } from "./books/bookRows";
import { ShownPage } from "../../../kit/ShownPage";
import { BilanView } from "./views/BilanView";
import { GrandLivreView } from "./views/GrandLivreView";
import { JournalView } from "./views/JournalView";
import { CalendarPicker } from "../../../kit/CalendarPicker";
import { today } from "../../../kit/dates";
import { startOfYear } from "./views/periodDefaults";
import { TcrView } from "./views/TcrView";
import { TierBalanceView } from "./views/TierBalanceView";
import { TrialBalanceView } from "./views/TrialBalanceView";
import "./statements.css";
import "../../../kit/motion.css";

type TabId = "journal" | "bilan" | "tcr" | "grandlivre" | "balance" | "tiers";

const TABS: { id: TabId; icon: typeof BookOpen }[] = [
  { id: "journal", icon: BookOpen },
  { id: "bilan", icon: Landmark },
  { id: "tcr", icon: FileBarChart },
  { id: "grandlivre", icon: BookText },
  { id: "balance", icon: Scale },
  { id: "tiers", icon: Users },
];

const RESULT_TOGGLE: Record<ReportLang, string> = { fr: "Calc Résultat", en: "Calc Result", ar: "حساب النتيجة" };

// The program's own date field: DD/MM/YYYY whatever the web view's locale.
function DateFilter({ caption, value, onChange }: { caption: string; value: string; onChange: (v: string) => void }) {
  return (
    <div className="stm-date" role="group" aria-label={caption}>
      <span aria-hidden="true">{caption.toUpperCase()}</span>
      <CalendarPicker value={value} onChange={onChange} />
    </div>
  );
}

function Toggle({ on, onFlip, children }: { on: boolean; onFlip: () => void; children: ReactNode }) {
  return (
    <button type="button" className="stm-toggle" aria-pressed={on} onClick={onFlip}>
      {children}
    </button>
  );
}

export function StatementsScreen() {
  const { t } = useTranslation("ais");
  const [tab, setTab] = useState<TabId>("journal");
  const [lang, setLang] = useState<ReportLang>("fr");
  const [from, setFrom] = useState(() => startOfYear());
  const [to, setTo] = useState(() => today());
  const [asOf, setAsOf] = useState(() => today());
  const [hideEmpty, setHideEmpty] = useState(false);
  const [leafOnly, setLeafOnly] = useState(true);
  const [calcResult, setCalcResult] = useState(false);

  const period = (
    <>
      <DateFilter caption={t("statements.filter.from")} value={from} onChange={setFrom} />
      <DateFilter caption={t("statements.filter.to")} value={to} onChange={setTo} />
    </>
  );
  const asOfFilter = <DateFilter caption={t("statements.filter.asOf")} value={asOf} onChange={setAsOf} />;
  const filters: Record<TabId, ReactNode> = {
    journal: period,
    tcr: period,
    grandlivre: period,
    tiers: period,
    bilan: (
      <>
        {asOfFilter}
        <Toggle on={hideEmpty} onFlip={() => setHideEmpty((v) => !v)}>
          {hideEmpty ? <EyeOff size={13} /> : <Eye size={13} />} {t("statements.filter.hideEmpty")}
        </Toggle>
        <Toggle on={calcResult} onFlip={() => setCalcResult((v) => !v)}>
          {RESULT_TOGGLE[lang]}
        </Toggle>
      </>
    ),
    balance: (
      <>
        {asOfFilter}
        <Toggle on={leafOnly} onFlip={() => setLeafOnly((v) => !v)}>
          {t("statements.filter.leafOnly")}
        </Toggle>
      </>
    ),
  };

  return (
    <div className="stm-page">
      <header className="stm-head">
        <div>
          <h1>{t("statements.title")}</h1>
          <div className="stm-sub">{t(`statements.tabs.${tab}`)}</div>
        </div>
        <div className="stm-langs">
          <Link to="/ais/statements/reports" className="stm-toggle">
            <FileBarChart size={13} /> {t("statements.report")}
          </Link>
          {(["fr", "ar", "en"] as const).map((l) => (
            <button key={l} type="button" aria-pressed={lang === l} onClick={() => setLang(l)}>
              {l.toUpperCase()}
            </button>
          ))}
        </div>
      </header>
      <div className="stm-tabs" role="tablist">
        {TABS.map(({ id, icon: Icon }) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} onClick={() => setTab(id)}>
            <Icon size={13} /> {t(`statements.tabs.${id}`)}
          </button>
        ))}
      </div>
      <div className="stm-filters">{filters[tab]}</div>
      {/* Each view is a page of its own: another view shown stops the reads of the one left. */}
      <ShownPage key={tab}>
        {tab === "journal" && <JournalView from={from} to={to} lang={lang} />}
        {tab === "bilan" && <BilanView asOf={asOf} lang={lang} hideEmpty={hideEmpty} calcResult={calcResult} />}
        {tab === "tcr" && <TcrView from={from} to={to} lang={lang} />}
        {tab === "grandlivre" && <GrandLivreView from={from} to={to} lang={lang} />}
        {tab === "balance" && <TrialBalanceView asOf={asOf} lang={lang} leafOnly={leafOnly} />}
        {tab === "tiers" && <TierBalanceView from={from} to={to} lang={lang} />}
      </ShownPage>
    </div>
  );
}
