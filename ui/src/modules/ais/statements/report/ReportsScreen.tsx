// The generated reports: the list, the generation dialog and the viewer of the statement opened.
import { FileText, Plus, Share2 } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { InPageTabs } from "../../../../shell/tabs";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { loadDocsAtom } from "../../../dms";
import { Button } from "../../../../kit/Button";
import { MakeReportModal } from "./MakeReportModal";
import { ReportList } from "./ReportList";
import { ReportViewer } from "./ReportViewer";
import { currentStatementAtom, openingStatementAtom, openStatementAtom } from "./statements.store";
import "../statements.css";
import "../../../../kit/motion.css";

type ViewTab = "rapport" | "exporter";

export function ReportsScreen() {
  const { t } = useTranslation("ais");
  const companyId = useAtomValue(currentCompanyIdAtom);
  const current = useAtomValue(currentStatementAtom);
  const opening = useAtomValue(openingStatementAtom);
  const open = useSetAtom(openStatementAtom);
  const loadDocs = useSetAtom(loadDocsAtom);
  const [dialog, setDialog] = useState(false);
  const [viewTab, setViewTab] = useState<ViewTab>("rapport");

  const show = (id: string, tab: ViewTab) => {
    setViewTab(tab);
    if (companyId && current?.id !== id) void open({ companyId, id });
  };

  return (
    <div className="stm-page">
      <header className="stm-head">
        <h1>{t("statements.report")}</h1>
        <Button onClick={() => setDialog(true)}>
          <Plus size={14} /> {t("statements.list.newBtn")}
        </Button>
      </header>
      <ReportList onMakeReport={() => setDialog(true)} onOpen={(id) => show(id, "rapport")} onShare={(id) => show(id, "exporter")} />
      {(current || opening) && (
        <section className="stm-viewer">
          <InPageTabs
            tabs={[
              { id: "rapport", icon: FileText, label: t("statements.report") },
              { id: "exporter", icon: Share2, label: t("statements.export") },
            ]}
            active={viewTab}
            onChange={(id) => setViewTab(id as ViewTab)}
          />
          <ReportViewer viewTab={viewTab} onFiled={() => void loadDocs()} />
        </section>
      )}
      <MakeReportModal open={dialog} onClose={() => setDialog(false)} onGenerated={() => setViewTab("rapport")} />
    </div>
  );
}
