import { NamedPage } from "../../../common/NamedPage";

export default function StatementsPage() {
  return <NamedPage title="Financial Statements" />;
}
