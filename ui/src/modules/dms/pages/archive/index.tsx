import { NamedPage } from "../../../common/NamedPage";

export default function ArchivePage() {
  return <NamedPage title="Archive" />;
}
