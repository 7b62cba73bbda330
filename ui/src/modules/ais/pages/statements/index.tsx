import { StatementsScreen } from "../../statements/StatementsScreen";

export default function StatementsPage() {
  return <StatementsScreen />;
}
