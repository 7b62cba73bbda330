import { Loader2 } from "lucide-react";
import { useAtomValue } from "../../../../shell/state/jotai";
import { G50View } from "./G50View";
import { ShareDocumentTab } from "./ShareDocumentTab";
import { currentStatementAtom, statementsLoadingAtom } from "./statements.store";

export interface ReportViewerProps {
  viewTab?: "rapport" | "exporter";
  onFiled?: () => void;
}

export function ReportViewer({ viewTab, onFiled }: ReportViewerProps) {
  const statement = useAtomValue(currentStatementAtom);
  const loading = useAtomValue(statementsLoadingAtom);
  if (!statement) {
    return loading ? <Loader2 className="stm-spin" aria-label="…" /> : <div className="stm-empty">Rapport introuvable</div>;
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
