import { NamedPage } from "../../../common/NamedPage";

export default function FiscalYearPage() {
  return <NamedPage title="Fiscal Year" />;
}
