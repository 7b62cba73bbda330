import { NamedPage } from "../../../common/NamedPage";

export default function TrialBalancePage() {
  return <NamedPage title="Trial Balance" />;
}
