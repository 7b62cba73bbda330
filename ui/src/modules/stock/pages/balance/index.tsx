import { StockBalanceScreen } from "../../screens/StockBalanceScreen";

export default function StockBalancePage() {
  return <StockBalanceScreen />;
}
