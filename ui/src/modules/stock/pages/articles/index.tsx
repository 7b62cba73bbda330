import { NamedPage } from "../../../common/NamedPage";

export default function ArticlesPage() {
  return <NamedPage title="Articles" />;
}
