import { NamedPage } from "../../../common/NamedPage";

export default function EntriesPage() {
  return <NamedPage title="Journal Entries" />;
}
