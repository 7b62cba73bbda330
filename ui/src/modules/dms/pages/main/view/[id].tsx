import { NamedPage } from "../../../../common/NamedPage";

export default function DocumentViewPage() {
  return <NamedPage title="Document" />;
}
