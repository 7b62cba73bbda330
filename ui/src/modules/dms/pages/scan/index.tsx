import { NamedPage } from "../../../common/NamedPage";

export default function ScanWizard() {
  return <NamedPage title="Scan" />;
}
