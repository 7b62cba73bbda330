import { StockMovementsScreen } from "../../screens/StockMovementsScreen";

export default function StockMovementsPage() {
  return <StockMovementsScreen />;
}
