import { NamedPage } from "../../../common/NamedPage";

export default function TemplateMakerPage() {
  return <NamedPage title="Template Entries" />;
}
