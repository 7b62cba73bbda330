import { NamedPage } from "../../../common/NamedPage";

export default function ReceiptsPage() {
  return <NamedPage title="Receipts" />;
}
