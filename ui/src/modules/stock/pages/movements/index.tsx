import { NamedPage } from "../../../common/NamedPage";

export default function StockMovementsPage() {
  return <NamedPage title="Movements" />;
}
