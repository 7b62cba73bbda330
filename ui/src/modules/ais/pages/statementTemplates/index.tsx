import { NamedPage } from "../../../common/NamedPage";

export default function StatementTemplatesPage() {
  return <NamedPage title="Statement Templates" />;
}
