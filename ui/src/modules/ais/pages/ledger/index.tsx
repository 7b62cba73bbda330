import { NamedPage } from "../../../common/NamedPage";

export default function LedgerPage() {
  return <NamedPage title="General Ledger" />;
}
