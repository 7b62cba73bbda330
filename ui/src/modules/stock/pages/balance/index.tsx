import { NamedPage } from "../../../common/NamedPage";

export default function StockBalancePage() {
  return <NamedPage title="Stock Balance" />;
}
