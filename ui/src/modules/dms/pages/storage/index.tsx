import { NamedPage } from "../../../common/NamedPage";

export default function StoragePage() {
  return <NamedPage title="Storage" />;
}
