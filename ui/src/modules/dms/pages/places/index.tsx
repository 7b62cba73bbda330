import { NamedPage } from "../../../common/NamedPage";

export default function PlacesPage() {
  return <NamedPage title="Storage Places" />;
}
