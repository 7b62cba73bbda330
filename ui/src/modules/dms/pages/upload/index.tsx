import { NamedPage } from "../../../common/NamedPage";

export default function UploadPage() {
  return <NamedPage title="Upload" />;
}
