import { NamedPage } from "../../../common/NamedPage";

export default function PlacesListPage() {
  return <NamedPage title="Storage Places (list)" />;
}
