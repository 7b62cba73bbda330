import { NamedPage } from "../../../common/NamedPage";

export default function TagsPage() {
  return <NamedPage title="Tags" />;
}
