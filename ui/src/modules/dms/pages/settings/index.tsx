import { NamedPage } from "../../../common/NamedPage";

export default function DmsSettingsPage() {
  return <NamedPage title="Document Settings" />;
}
