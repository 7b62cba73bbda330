import { NamedPage } from "../../../common/NamedPage";

export default function DocumentLibrary() {
  return <NamedPage title="Documents" />;
}
