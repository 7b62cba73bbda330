import { Loader2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import { useAtomValue } from "../../../../shell/state/jotai";
import { G50View } from "./G50View";
import { ShareDocumentTab } from "./ShareDocumentTab";
import { currentStatementAtom, openingStatementAtom, statementsLoadingAtom } from "./statements.store";

export interface ReportViewerProps {
  viewTab?: "rapport" | "exporter";
  onFiled?: () => void;
}

export function ReportViewer({ viewTab, onFiled }: ReportViewerProps) {
  const { t } = useTranslation("ais");
  const statement = useAtomValue(currentStatementAtom);
  const opening = useAtomValue(openingStatementAtom);
  const loading = useAtomValue(statementsLoadingAtom);
  if (!statement) {
    if (opening?.error !== null && opening?.error !== undefined) {
      return (
        <div role="alert" className="stm-error">
          {t("common.error")}
          {opening.error && `: ${opening.error}`}
        </div>
      );
    }
    return loading || opening ? <Loader2 className="stm-spin" aria-label="…" /> : <div className="stm-empty">Rapport introuvable</div>;
  }
  if (viewTab === "rapport") {
    return statement.report_type === "G50" ? (
      <G50View data={statement.data} />
    ) : (
      <p className="stm-muted">Utilisez l'onglet États Financiers pour consulter ce rapport en mode live.</p>
    );
  }
  if (viewTab === "exporter") return <ShareDocumentTab statement={statement} onFiled={onFiled} />;
  return null;
}
