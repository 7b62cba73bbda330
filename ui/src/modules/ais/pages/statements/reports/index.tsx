import { ReportsScreen } from "../../../statements/report/ReportsScreen";

export default function ReportsPage() {
  return <ReportsScreen />;
}
