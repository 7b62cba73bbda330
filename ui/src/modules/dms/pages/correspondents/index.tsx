import { NamedPage } from "../../../common/NamedPage";

export default function CorrespondentsPage() {
  return <NamedPage title="Correspondents" />;
}
