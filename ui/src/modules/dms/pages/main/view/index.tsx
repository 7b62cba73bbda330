import { NamedPage } from "../../../../common/NamedPage";

export default function DocumentViewIndexPage() {
  return <NamedPage title="Document" />;
}
