import { StatementTemplatesScreen } from "../../statementTemplates/StatementTemplatesScreen";

export default function StatementTemplatesPage() {
  return <StatementTemplatesScreen />;
}
